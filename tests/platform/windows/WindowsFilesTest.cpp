// Files and folders on Windows through the real calls: whole files and their limit,
// creating, replacing, appending, attributes and the ANSI code page's names.
#include <gtest/gtest.h>

#include "platform/FileIo.h"
#include "platform/Folders.h"
#include "tests/platform/windows/WindowsTestSupport.h"

namespace {

// Every byte value but NUL's place in a text file's end, CR LF among them.
const std::string kBytes = std::string("line\r\n\0after\x80\xE4\xFF", 15);

// The limit is inclusive: the 15 bytes are read under a limit of 15 and refused under 14. The NUL,
// the CR LF and the bytes above 0x7F would expose a read that stops early or translates line ends.
TEST(WindowsFiles, AWholeFileIsReadAsItsBytesWithinTheLimit) {
  const std::string file = MakeTempFolder("read") + "data.bin";
  WriteBytes(file, kBytes);
  // Text from before the call shows that a read replaces the string's contents and does not append
  // to them.
  std::string bytes = "old";
  EXPECT_EQ(ReadWholeFile(file, bytes, kBytes.size()), ReadResult::Read);
  EXPECT_EQ(bytes, kBytes);
  EXPECT_EQ(ReadWholeFile(file, bytes, kBytes.size() - 1), ReadResult::Failed) << "one byte over the limit";
  EXPECT_EQ(ReadFileText(file), kBytes);
}

TEST(WindowsFiles, MissingEntriesAndFoldersAreToldApart) {
  const std::string folder = MakeTempFolder("missing");
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(folder + "none.txt", bytes, 100), ReadResult::Missing);
  // Windows reports a missing folder on the way with a different error code than a missing file;
  // both have to come out as Missing.
  EXPECT_EQ(ReadWholeFile(folder + "no-folder\\none.txt", bytes, 100), ReadResult::Missing);
  // MakeTempFolder's result ends in a backslash. Cutting it off gives the folder's own path, where
  // something exists but cannot be read as a file.
  EXPECT_EQ(ReadWholeFile(folder.substr(0, folder.size() - 1), bytes, 100), ReadResult::Failed) << "a folder";
  // With only a string to return, ReadFileText answers for a missing file as it would for an empty
  // one.
  EXPECT_EQ(ReadFileText(folder + "none.txt"), "");
}

TEST(WindowsFiles, ANewFileTakesTheNameOnlyWhereNothingHasItAndLeavesNothingBeside) {
  const std::string folder = MakeTempFolder("create");
  EXPECT_TRUE(CreateFileWithContents(folder + "new.ini", "first"));
  EXPECT_EQ(ReadBytes(folder + "new.ini"), "first");
  EXPECT_FALSE(CreateFileWithContents(folder + "new.ini", "second"));
  EXPECT_EQ(ReadBytes(folder + "new.ini"), "first");
  EXPECT_FALSE(CreateFileWithContents(folder + "no-folder\\new.ini", "x"));
  // FolderNames lists whatever is there, so this single name shows that neither the refused calls
  // nor a temporary file left anything behind.
  EXPECT_EQ(FolderNames(folder), "new.ini");
}

TEST(WindowsFiles, ReplacingKeepsTheOldFilesAttributesAndLeavesNothingBeside) {
  const std::string folder = MakeTempFolder("replace");
  const std::string file = folder + "settings.ini";
  // Nothing has the name yet, and replacing then makes the file.
  EXPECT_TRUE(ReplaceFileContents(file, "made"));
  EXPECT_EQ(ReadBytes(file), "made");
  // Set between the two replacements, the attribute shows whether the second one carries it over
  // to the new contents.
  ASSERT_TRUE(::SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(ReplaceFileContents(file, kBytes));
  EXPECT_EQ(ReadBytes(file), kBytes);
  // A failed GetFileAttributesA returns all bits set and would pass here too; the ReadBytes before
  // it has already shown that the file exists.
  EXPECT_NE(::GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u) << "still hidden";
  EXPECT_EQ(FolderNames(folder), "settings.ini");
  EXPECT_FALSE(ReplaceFileContents(folder.substr(0, folder.size() - 1), "x")) << "a folder is never replaced";
}

TEST(WindowsFiles, AReadOnlyFileIsToldAndNotReplaced) {
  const std::string file = MakeTempFolder("read-only") + "locked.ini";
  WriteBytes(file, "old");
  EXPECT_FALSE(EntryIsReadOnly(file));
  ASSERT_TRUE(::SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(EntryIsReadOnly(file));
  EXPECT_FALSE(ReplaceFileContents(file, "new"));
  EXPECT_EQ(ReadBytes(file), "old");
  // For a missing entry GetFileAttributesA returns all bits set, the read-only bit among them, so
  // a bare test of that bit would wrongly say yes.
  EXPECT_FALSE(EntryIsReadOnly(file + ".none")) << "nothing there is not read-only";
  ::SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFiles, AFileHeldOpenWithoutSharingIsNotReadOnly) {
  const std::string file = MakeTempFolder("held") + "held.ini";
  WriteBytes(file, "x");
  // Share mode 0 makes other opens for reading or writing fail until the handle is closed. Such a
  // failure must not be taken for the read-only attribute.
  const HANDLE held = ::CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(EntryIsReadOnly(file));
  ::CloseHandle(held);
}

TEST(WindowsFiles, AppendingAddsToTheEndAndCreatingEmptiesFirst) {
  const std::string folder = MakeTempFolder("append");
  const std::string file = folder + "log.txt";
  EXPECT_EQ(OpenForAppending(file, false), -1) << "not made without createEmpty";
  WriteBytes(file, "old\r\n");
  int fd = OpenForAppending(file, false);
  ASSERT_NE(fd, -1);
  EXPECT_TRUE(AppendToFile(fd, "one\r\n"));
  CloseFile(fd);
  EXPECT_EQ(ReadBytes(file), "old\r\none\r\n");
  // createEmpty drops the 10 bytes written so far, once, at opening: the two appends that follow
  // add up and do not replace each other.
  fd = OpenForAppending(file, true);
  ASSERT_NE(fd, -1);
  EXPECT_TRUE(AppendToFile(fd, "two\r\n"));
  EXPECT_TRUE(AppendToFile(fd, "three\r\n"));
  CloseFile(fd);
  EXPECT_EQ(ReadBytes(file), "two\r\nthree\r\n");
}

TEST(WindowsFiles, TwoAppendersBothWriteAtTheEnd) {
  const std::string file = MakeTempFolder("two-appenders") + "log.txt";
  // The first opening has to create the file, because the second one, without createEmpty, fails
  // where none exists.
  const int first = OpenForAppending(file, true);
  const int second = OpenForAppending(file, false);
  ASSERT_NE(first, -1);
  ASSERT_NE(second, -1);
  EXPECT_TRUE(AppendToFile(first, "one\r\n"));
  EXPECT_TRUE(AppendToFile(second, "two\r\n"));
  // The first descriptor's own writing ended at byte 5, where "two" now stands. Writing on from
  // there would overwrite it; the expected text needs this write to go to the current end, byte
  // 10.
  EXPECT_TRUE(AppendToFile(first, "three\r\n"));
  CloseFile(first);
  CloseFile(second);
  EXPECT_EQ(ReadBytes(file), "one\r\ntwo\r\nthree\r\n");
}

TEST(WindowsFiles, AppendingRefusesFoldersAndFilesWithFurtherNames) {
  const std::string folder = MakeTempFolder("append-refused");
  EXPECT_EQ(OpenForAppending(folder.substr(0, folder.size() - 1), true), -1);
  const std::string file = folder + "log.txt";
  WriteBytes(file, "kept");
  // A hard link gives the same file a second name, so emptying it as log.txt would also empty
  // other.txt.
  ASSERT_TRUE(::CreateHardLinkA((folder + "other.txt").c_str(), file.c_str(), nullptr));
  EXPECT_EQ(OpenForAppending(file, true), -1);
  EXPECT_EQ(ReadBytes(file), "kept") << "refused without being emptied";
}

TEST(WindowsFiles, NamesInTheAnsiCodePageArePassedAsTheirBytes) {
  // Another code page would turn the bytes 0xFC and 0x80 into other characters, so the rest is
  // only worth running under 1252.
  ASSERT_EQ(::GetACP(), 1252u) << "the tests pin LANG so that Wine takes Windows-1252";
  const std::string folder = MakeTempFolder("names");
  const std::string name = "M\xFCller \x80 Datei.txt";  // Müller € Datei.txt
  EXPECT_TRUE(CreateFileWithContents(folder + name, "bytes"));
  // The listing has to give back the very bytes that were passed in, after Windows has converted
  // the name to UTF-16 and back.
  EXPECT_EQ(FolderNames(folder), name);
  EXPECT_TRUE(EntryExists(folder + name));
  EXPECT_EQ(ReadBytes(folder + name), "bytes");
}

TEST(WindowsFolders, EntriesFoldersAndFileSystemsAreFound) {
  const std::string folder = MakeTempFolder("entries");
  // The same folder without its trailing backslash; both spellings are expected to work below.
  const std::string plain = folder.substr(0, folder.size() - 1);
  WriteBytes(folder + "file.txt", "x");
  EXPECT_TRUE(EntryExists(plain));
  EXPECT_TRUE(EntryExists(folder + "file.txt"));
  EXPECT_FALSE(EntryExists(folder + "none"));
  EXPECT_TRUE(FolderListable(plain));
  EXPECT_TRUE(FolderListable(folder));
  // The file exists, as EntryExists has just shown, but being listable takes a folder.
  EXPECT_FALSE(FolderListable(folder + "file.txt"));
  EXPECT_FALSE(FolderListable(folder + "none"));
  EXPECT_TRUE(FileSystemReady("C:\\"));
  EXPECT_FALSE(FileSystemReady("D:\\")) << "Wine's prefix has no drive D:";
}

TEST(WindowsFolders, APrivateFolderIsMadeOnlyOnce) {
  const std::string folder = MakeTempFolder("private") + "store";
  EXPECT_TRUE(CreatePrivateFolder(folder));
  EXPECT_TRUE(FolderListable(folder));
  // True means that this very call made the folder, so one that already exists gives false.
  EXPECT_FALSE(CreatePrivateFolder(folder));
}

TEST(WindowsFolders, ProbingMakesAndRemovesTheFileButNeverAFolderOfThatName) {
  const std::string folder = MakeTempFolder("probe");
  EXPECT_TRUE(ProbeWritable(folder + "test.$$$"));
  EXPECT_EQ(FolderNames(folder), "");
  // A file that already has the probe's name is lost: the probe still succeeds and the folder is
  // empty afterwards. Callers need a name that nobody keeps data under.
  WriteBytes(folder + "test.$$$", "old");
  EXPECT_TRUE(ProbeWritable(folder + "test.$$$"));
  EXPECT_EQ(FolderNames(folder), "");
  ASSERT_TRUE(::CreateDirectoryA((folder + "test.$$$").c_str(), nullptr));
  // A folder of that name makes the probe fail, and it is still there afterwards.
  EXPECT_FALSE(ProbeWritable(folder + "test.$$$"));
  EXPECT_TRUE(FolderListable(folder + "test.$$$"));
  EXPECT_FALSE(ProbeWritable(folder + "none\\test.$$$"));
}

TEST(WindowsFolders, TheExecutableAndTheSystemsFoldersAreWhereWindowsSays) {
  const std::string exe = ExecutablePath();
  EXPECT_EQ(exe.substr(exe.rfind('\\') + 1), "windows_services_tests.exe");
  EXPECT_TRUE(EntryExists(exe));
  char windir[MAX_PATH] = {};
  ASSERT_GT(::GetEnvironmentVariableA("windir", windir, MAX_PATH), 0u);
  // Compared without regard to case, since Windows paths may be spelled either way.
  EXPECT_EQ(::lstrcmpiA(WindowsFolder().c_str(), windir), 0) << WindowsFolder();
  EXPECT_TRUE(FolderListable(WindowsFolder()));
  const std::string home = HomeFolder();
  EXPECT_TRUE(FolderListable(home)) << home;
  EXPECT_NE(home.back(), '\\');
  const std::string config = ConfigFolder();
  EXPECT_EQ(config.rfind(home + "\\", 0), 0u) << config << " lies in the user's profile";
}

TEST(WindowsFolders, FoldersEndWithoutASeparatorButADrivesRoot) {
  const std::string home = HomeFolder();
  // HomeFolder follows the variable at each call here. The variable belongs to the whole process,
  // so it is put back at the end for the other tests.
  ASSERT_TRUE(::SetEnvironmentVariableA("USERPROFILE", (home + "\\").c_str()));
  EXPECT_EQ(HomeFolder(), home);
  ASSERT_TRUE(::SetEnvironmentVariableA("USERPROFILE", "C:\\"));
  // "C:" alone would mean the current folder on that drive, so the root keeps its backslash.
  EXPECT_EQ(HomeFolder(), "C:\\");
  ::SetEnvironmentVariableA("USERPROFILE", home.c_str());
}

TEST(WindowsFolders, EmptyArgumentsAreNoParameters) {
  char program[] = "Flimmerbox.exe";
  char first[] = "/L";
  char empty[] = "";
  char last[] = "M\xFCller";
  char* argv[] = {program, first, empty, last};
  // Of the four arguments the program's name and the empty one drop out, which leaves two, in
  // their order and with their bytes unchanged.
  SetCommandLine(4, argv);
  EXPECT_EQ(CommandLineParameters(), (std::vector<std::string>{"/L", "M\xFCller"}));
}

}  // namespace
