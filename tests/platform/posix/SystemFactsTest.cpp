/*
 * Checks the functions that turn system text and numbers into facts about memory, the system's
 * name, drives and the documents folder. The parser tests pass fixed text and compare exact
 * results. The folder test takes its expectations from the running machine instead: VisibleMounts
 * reads the mount table, kDriveTypesByFileSystem says which codes a file system's name allows, and
 * DriveTypeOfFolder must give one of them.
 */
#include "platform/SystemFacts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

TEST(SystemFacts, MeminfoGivesLoadAndTotalBytes) {
  // The load is the share that is not available: (24000000 - 18000000) / 24000000 = 25 percent.
  // Counted from MemFree it would be about 96, so the text tells the two apart.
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
  // PRETTY_NAME stands first but must not be taken: the result is NAME and VERSION_ID joined by a
  // blank.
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

struct Mount {
  std::string folder;
  std::string type;
};

// The mounts of this process that no later mount hides, by their file system names.
// Folders with escaped characters (blanks) are left out.
std::vector<Mount> VisibleMounts() {
  std::vector<Mount> mounts;
  std::ifstream table("/proc/self/mounts");
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    Mount mount;
    std::string device;
    // The kernel writes a blank in a folder as \040, so splitting at blanks still gives whole
    // fields, and a backslash marks the folders to leave out.
    if (fields >> device >> mount.folder >> mount.type && mount.folder.find('\\') == std::string::npos) {
      mounts.push_back(mount);
    }
  }
  const auto hides = [](const std::string& later, const std::string& earlier) {
    // The added slash lets /mnt hide /mnt/a but not /mnt2. The root needs its own test, since no
    // folder in the table begins with "//".
    return later == "/" || earlier == later || earlier.rfind(later + "/", 0) == 0;
  };
  std::vector<Mount> visible;
  for (std::size_t i = 0; i < mounts.size(); ++i) {
    bool hidden = false;
    // The table lists mounts in the order they were made, so only later entries can hide this one:
    // of two mounts on the same folder the second stays.
    for (std::size_t j = i + 1; j < mounts.size(); ++j) hidden = hidden || hides(mounts[j].folder, mounts[i].folder);
    if (!hidden) visible.push_back(mounts[i]);
  }
  return visible;
}

// The codes each kind of file system may give: a disk's is fixed or removable.
const std::map<std::string, std::set<int>> kDriveTypesByFileSystem = {
    {"tmpfs", {6}},    {"ramfs", {6}},    {"nfs", {4}},      {"nfs4", {4}},     {"cifs", {4}},
    {"smb3", {4}},     {"iso9660", {5}},  {"udf", {5}},      {"ext2", {2, 3}},  {"ext3", {2, 3}},
    {"ext4", {2, 3}},  {"xfs", {2, 3}},   {"btrfs", {2, 3}}, {"vfat", {2, 3}},  {"exfat", {2, 3}},
};

// Whatever this machine mounts: each folder's type agrees with the mount table's name
// for its file system, and a folder that does not exist is no root.
TEST(SystemFacts, FoldersOfTheRunningSystemHaveTheirTypes) {
  EXPECT_EQ(DriveTypeOfFolder("/no/such/folder"), 1);
  EXPECT_EQ(FreeBytesOf("/no/such/folder"), -1);
  EXPECT_GT(FreeBytesOf("/"), 0);
  int known = 0;
  for (const Mount& mount : VisibleMounts()) {
    const auto expected = kDriveTypesByFileSystem.find(mount.type);
    if (expected == kDriveTypesByFileSystem.end()) continue;
    ++known;
    EXPECT_TRUE(expected->second.contains(DriveTypeOfFolder(mount.folder))) << mount.folder << " " << mount.type;
  }
  // Without a known kind the loop has compared nothing, so the test reports a skip rather than a
  // pass.
  if (known == 0) GTEST_SKIP() << "no mounted file system of a known kind";
}

TEST(SystemFacts, DocumentsFolderComesFromUserDirs) {
  const std::string home = "/home/anna";
  EXPECT_EQ(ParseDocumentsDir("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home),
            "/home/anna/Dokumente");
  EXPECT_EQ(ParseDocumentsDir("XDG_DOCUMENTS_DIR=\"/data/docs/\"\n", home), "/data/docs");
  EXPECT_EQ(ParseDocumentsDir("XDG_DOCUMENTS_DIR=\"$HOME/\"\n", home), "/home/anna");
  // A path that is not absolute once $HOME is filled in gives the empty string, the same as a
  // commented-out entry.
  EXPECT_EQ(ParseDocumentsDir("XDG_DOCUMENTS_DIR=\"relative\"\n", home), "");
  EXPECT_EQ(ParseDocumentsDir("# XDG_DOCUMENTS_DIR=\"$HOME/x\"\n", home), "");
}

}  // namespace
