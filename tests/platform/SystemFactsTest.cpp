#include "platform/SystemFacts.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemFacts, MeminfoGivesLoadAndTotalBytes) {
  const std::string meminfo =
      "MemTotal:       24000000 kB\nMemFree:         1000000 kB\nMemAvailable:   18000000 kB\nBuffers: 1 kB\n";
  const auto status = ParseMeminfo(meminfo);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->loadPercent, 25);
  EXPECT_EQ(status->totalBytes, 24000000LL * 1024);  // more than 32 bits hold
  EXPECT_FALSE(ParseMeminfo("MemTotal: 100 kB\n"));  // no MemAvailable
  EXPECT_FALSE(ParseMeminfo(""));
}

TEST(SystemFacts, OsReleaseJoinsNameAndVersion) {
  EXPECT_EQ(ParseOsRelease("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                           "VERSION_ID=\"12\"\nID=debian\n"),
            "Debian GNU/Linux 12");
  EXPECT_EQ(ParseOsRelease("# comment\nNAME='Arch Linux'\n"), "Arch Linux");
  EXPECT_EQ(ParseOsRelease("NAME=\"A \\\"B\\\"\"\nVERSION_ID=1.0\n"), "A \"B\" 1.0");
  EXPECT_EQ(ParseOsRelease(""), "");
}

TEST(SystemFacts, FileSystemTypeNumbersGiveDriveTypes) {
  const std::pair<std::int64_t, int> cases[] = {
      {0x6969, 4},     {0xFF534D42, 4}, {0xFE534D42, 4}, {0x9660, 5}, {0x15013346, 5},
      {0x01021994, 6}, {0x858458F6, 6}, {0xEF53, 0},     {0x9123683E, 0},
  };
  for (const auto& [type, code] : cases) EXPECT_EQ(DriveTypeOfFileSystem(type), code) << std::hex << type;
  EXPECT_TRUE(ParseRemovableFlag("1\n"));
  EXPECT_FALSE(ParseRemovableFlag("0\n"));
  EXPECT_FALSE(ParseRemovableFlag(""));
}

TEST(SystemFacts, FoldersOfTheRunningSystemHaveTheirTypes) {
  EXPECT_EQ(DriveTypeOfFolder("/no/such/folder"), 1);
  EXPECT_EQ(DriveTypeOfFolder("/dev/shm"), 6);  // tmpfs
  EXPECT_EQ(FreeBytesOf("/no/such/folder"), -1);
  EXPECT_GT(FreeBytesOf("/"), 0);
}

TEST(SystemFacts, DocumentsFolderComesFromUserDirs) {
  const std::string home = "/home/anna";
  EXPECT_EQ(ParseDocumentsDir("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home),
            "/home/anna/Dokumente");
  EXPECT_EQ(ParseDocumentsDir("XDG_DOCUMENTS_DIR=\"/data/docs/\"\n", home), "/data/docs");
  EXPECT_EQ(ParseDocumentsDir("XDG_DOCUMENTS_DIR=\"$HOME/\"\n", home), "/home/anna");
  EXPECT_EQ(ParseDocumentsDir("XDG_DOCUMENTS_DIR=\"relative\"\n", home), "");
  EXPECT_EQ(ParseDocumentsDir("# XDG_DOCUMENTS_DIR=\"$HOME/x\"\n", home), "");
}

}  // namespace
