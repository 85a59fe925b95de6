#include "platform/FileIo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class HostileEntries : public testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTempFolder("fileio");
    path = folder + "entry";
    target = folder + "target";
    std::ofstream(target, std::ios::binary) << "target bytes";
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string folder, path, target;
};

// Appending never writes anywhere but into a plain file of its own name, and never
// waits: everything else is refused and left as it was.
TEST_F(HostileEntries, AppendingWritesOnlyIntoAPlainFileOfItsOwn) {
  const struct {
    Planted kind;
    bool create;
    bool opens;
    bool reader = false;  // a pipe with a reader opens at once, and must be refused all the same
  } cases[] = {
      {Planted::Nothing, true, true},           {Planted::Nothing, false, false},
      {Planted::File, true, true},              {Planted::File, false, true},
      {Planted::Symlink, true, false},          {Planted::Symlink, false, false},
      {Planted::DanglingSymlink, true, false},  {Planted::NamedPipe, true, false},
      {Planted::NamedPipe, false, false},       {Planted::NamedPipe, false, false, true},
      {Planted::NamedPipe, true, false, true},  {Planted::Folder, true, false},
      {Planted::Device, true, false},           {Planted::Device, false, false},
      {Planted::HardLink, true, false},         {Planted::HardLink, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.kind)) + (c.create ? ", create" : ", append") + (c.reader ? ", read" : ""));
    Plant(c.kind, path, target);
    std::optional<PipeReader> reader;
    if (c.reader) reader.emplace(path);
    const auto result = RunInChild(5, [&] {
      const int fd = OpenForAppending(path, c.create);
      if (fd < 0) return 0;
      const bool written = ::write(fd, "new", 3) == 3;
      ::close(fd);
      return written ? 1 : 2;
    });
    ASSERT_TRUE(result) << "waited";
    EXPECT_EQ(*result, c.opens ? 1 : 0);
    EXPECT_EQ(ReadFileBytes(target), "target bytes");
    EXPECT_FALSE(fs::exists(target + ".missing"));
    if (c.opens) {
      EXPECT_EQ(ReadFileBytes(path), c.create ? "new" : "old\r\nnew");  // created empty, or appended
    }
    if (reader) {
      EXPECT_TRUE(reader->Empty()) << "written into the pipe";
    }
    fs::remove_all(path);
  }
}

// Reading never waits and never reads without end: only a plain file up to the limit
// is read; a missing one is told apart from one that cannot be read.
TEST_F(HostileEntries, ReadingTakesOnlyAPlainFileWithinTheLimit) {
  const struct {
    Planted kind;
    std::size_t limit;
    ReadResult result;
  } cases[] = {
      {Planted::Nothing, 100, ReadResult::Missing}, {Planted::File, 100, ReadResult::Read},
      {Planted::File, 5, ReadResult::Read},         {Planted::File, 4, ReadResult::Failed},  // "old\r\n" is 5 bytes
      {Planted::Symlink, 100, ReadResult::Read},    {Planted::DanglingSymlink, 100, ReadResult::Missing},
      {Planted::NamedPipe, 100, ReadResult::Failed}, {Planted::Folder, 100, ReadResult::Failed},
      {Planted::Device, 1 << 30, ReadResult::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.kind)) + ", limit " + std::to_string(c.limit));
    Plant(c.kind, path, target);
    const auto result = RunInChild(5, [&] {
      std::string bytes;
      return static_cast<int>(ReadWholeFile(path, bytes, c.limit));
    });
    ASSERT_TRUE(result) << "waited";
    EXPECT_EQ(*result, static_cast<int>(c.result));
    fs::remove_all(path);
  }
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(target, bytes, 100), ReadResult::Read);
  EXPECT_EQ(bytes, "target bytes");
  // A file of the kernel's reports the size 0 and holds more: the limit still holds.
  EXPECT_EQ(ReadWholeFile("/proc/self/maps", bytes, 10), ReadResult::Failed);
  EXPECT_EQ(ReadWholeFile("/proc/self/maps", bytes, 1 << 20), ReadResult::Read);
}

// A link is followed on saving only when this user or the owner of its folder made
// it; someone else's link in a shared folder is refused and its target stays as it is.
TEST_F(HostileEntries, ReplacingFollowsOnlyLinksOfThisUserOrTheFoldersOwner) {
  constexpr uid_t kNobody = 65534;
  const struct {
    uid_t linkOwner, folderOwner;
    bool replaced;
  } cases[] = {
      {::geteuid(), ::geteuid(), true},
      {::geteuid(), kNobody, true},
      {kNobody, kNobody, true},
      {kNobody, ::geteuid(), false},
  };
  const std::string shared = folder + "shared/";
  for (const auto& c : cases) {
    SCOPED_TRACE("link of " + std::to_string(c.linkOwner) + " in a folder of " + std::to_string(c.folderOwner));
    fs::create_directory(shared);
    fs::create_symlink(target, shared + "Flimmerbox.ini");
    ASSERT_EQ(::lchown((shared + "Flimmerbox.ini").c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    EXPECT_EQ(ReplaceFileContents(shared + "Flimmerbox.ini", "[ini]\r\n"), c.replaced);
    EXPECT_EQ(ReadFileBytes(target), c.replaced ? "[ini]\r\n" : "target bytes");
    EXPECT_TRUE(fs::is_symlink(shared + "Flimmerbox.ini"));
    std::ofstream(target, std::ios::binary) << "target bytes";
    fs::remove_all(shared);
  }
}

// A save killed before its new file got its name leaves that file behind. The next save
// in that folder removes such leftovers: plain files of this user with that name
// pattern, which no running save holds locked. Nothing else is touched, and a link is
// never followed.
TEST_F(HostileEntries, ASaveRemovesTheLeftoversOfKilledSaves) {
  constexpr uid_t kNobody = 65534;
  const std::string other = folder + "other/";
  fs::create_directory(other);
  const auto file = [](const std::string& at) { std::ofstream(at, std::ios::binary) << "left over"; };
  int held = -1;  // a save in another process that is still writing its new file
  const struct {
    const char* name;
    std::function<void(const std::string&)> plant;
    bool removed;
  } cases[] = {
      {".settings-Ab12Cd", file, true},
      {".settings-000000", file, true},
      {".settings-zz9Yyx", [&](const std::string& at) { file(at); held = ::open(at.c_str(), O_RDONLY); ::flock(held, LOCK_EX); }, false},
      {".settings-Link01", [&](const std::string& at) { fs::create_symlink(target, at); }, false},
      {".settings-Dir001", [](const std::string& at) { fs::create_directory(at); }, false},
      {".settings-Pipe01", [](const std::string& at) { ::mkfifo(at.c_str(), 0600); }, false},
      {".settings-Nobody", [&](const std::string& at) { file(at); ::chown(at.c_str(), kNobody, kNobody); }, false},
      {".settings-Ab12C", file, false},
      {".settings-Ab12Cde", file, false},
      {".settings-Ab_2Cd", file, false},
      {"settings-Ab12Cd", file, false},
      {".Settings-Ab12Cd", file, false},
      {"other/.settings-Ab12Cd", file, false},
  };
  for (const auto& c : cases) c.plant(folder + c.name);
  ASSERT_TRUE(ReplaceFileContents(folder + "Flimmerbox.ini", "[ini]\r\n"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::exists(fs::symlink_status(folder + c.name)), !c.removed);
  }
  EXPECT_EQ(ReadFileBytes(target), "target bytes");
  EXPECT_EQ(ReadFileBytes(folder + "Flimmerbox.ini"), "[ini]\r\n");
  ::close(held);
  // Once that save has ended without naming its file, the next one removes it too.
  ASSERT_TRUE(CreateFileWithContents(folder + "Second.ini", "x"));
  EXPECT_FALSE(fs::exists(folder + ".settings-zz9Yyx"));
}

}  // namespace
