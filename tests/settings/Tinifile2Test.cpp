#include "settings/Tinifile2.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTempFolder("ini");
    folder.pop_back();
    path = folder + "/Flimmerbox.ini";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
  }
  void Put(const std::string& bytes, const std::string& where = "") {
    std::ofstream(where.empty() ? path : where, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& where = "") const { return ReadFileBytes(where.empty() ? path : where); }

  std::string folder;
  std::string path;
};

TEST_F(SettingsFile, ReadsByTheFormatRules) {
  Put("[Fenstermainform]\r\nVonOben=1.024\r\nLinks=12,5\r\n modus=4\r\nmodus = 5\r\na=b=c\r\nleer=\r\n"
      "\r\n[INI]\r\nModus=5\r\n\r\n[trail] \r\nx=1\r\n");
  Tinifile2 ini(path);
  const struct {
    const char *section, *key, *expected;
  } strings[] = {
      {"Fenstermainform", "a", "b=c"},      // a value keeps everything after the first "="
      {"Fenstermainform", "modus", "-"},    // " modus" and "modus " are other keys
      {"Fenstermainform", "modus ", " 5"},
      {"Fenstermainform", " MODUS", "4"},
      {"fenstermainform", "leer", ""},
      {"ini", "MODUS", "5"},
      {"INI", "links", "-"},                // the run of [INI] ends at its empty line
      {"trail", "x", "-"},                  // "[trail] " is no header
      {"nirgends", "x", "-"},
  };
  for (const auto& s : strings) EXPECT_EQ(ini.ReadString(s.section, s.key, "-"), s.expected) << s.section << "/" << s.key;
  EXPECT_EQ(ini.ReadInteger("Fenstermainform", "VonOben", 7), 1024);
  EXPECT_EQ(ini.ReadInteger("Fenstermainform", "Links", 7), 12);
  EXPECT_EQ(ini.ReadInteger("Fenstermainform", "leer", 7), 0);
  EXPECT_EQ(ini.ReadInteger("Fenstermainform", "fehlt", -7), -7);
  EXPECT_EQ(ini.ReadInteger("ini", "modus", 0), 5);
  EXPECT_FALSE(ini.Modified());
}

TEST_F(SettingsFile, ReadBoolIsFalseOnlyForZero) {
  Put("[b]\r\nnull=0\r\nnullnull=00\r\nleer=\r\nblank= 0\r\neins=1\r\nzwei=2\r\nfalsch=false\r\n");
  Tinifile2 ini(path);
  const std::pair<const char*, bool> cases[] = {{"null", false}, {"nullnull", true}, {"leer", true}, {"blank", true},
                                                {"eins", true},  {"zwei", true},     {"falsch", true}};
  for (const auto& [key, expected] : cases) EXPECT_EQ(ini.ReadBool("b", key, !expected), expected) << key;
  EXPECT_FALSE(ini.ReadBool("b", "fehlt", false));
  EXPECT_TRUE(ini.ReadBool("b", "fehlt", true));
}

TEST_F(SettingsFile, SectionsWithoutEmptyLineShareOneRun) {
  Put("[a]\r\nx=1\r\n[b]\r\ny=2\r\n");
  {
    Tinifile2 ini(path);
    EXPECT_EQ(ini.ReadString("a", "y", "-"), "2");
    ini.WriteString("a", "z", "3");
    EXPECT_EQ(ini.ReadString("b", "z", "-"), "3");
    ini.Release();
  }
  EXPECT_EQ(Get(), "[a]\r\nx=1\r\n[b]\r\ny=2\r\nz=3\r\n");
}

TEST_F(SettingsFile, WritesInsertReplaceAndAppendSections) {
  Put("; Kommentar\n[ini]\nModus=5\n\n[Fenstermainform]\nLinks=1");
  Tinifile2 ini(path);
  ini.WriteInteger("ini", "modus", 7);             // replaces "Modus=5", spelled as the caller does
  ini.WriteBool("ini", "punkte", true);            // inserted in front of the empty line
  ini.WriteInteger("Fenstermainform", "Hoehe", 343);  // the run reaches the end: appended
  ini.WriteString("neu", "k", "v");                // a new section after one empty line
  ini.WriteString("[trail] ", "k", "v");           // names may hold anything
  ini.Release();
  EXPECT_EQ(Get(),
            "; Kommentar\r\n[ini]\r\nmodus=7\r\npunkte=1\r\n\r\n[Fenstermainform]\r\nLinks=1\r\nHoehe=343\r\n"
            "\r\n[neu]\r\nk=v\r\n\r\n[[trail] ]\r\nk=v\r\n");
}

TEST_F(SettingsFile, FirstRunWritesBothSectionsInOrder) {
  Tinifile2 ini(path);
  ini.WriteInteger("Fenstermainform", "VonOben", 107);
  ini.WriteInteger("Fenstermainform", "Links", 192);
  ini.WriteInteger("ini", "modus", 0);
  ini.WriteBool("ini", "punkte", true);
  ini.Release();
  EXPECT_EQ(Get(), "[Fenstermainform]\r\nVonOben=107\r\nLinks=192\r\n\r\n[ini]\r\nmodus=0\r\npunkte=1\r\n");
}

TEST_F(SettingsFile, NewSectionAfterAnEmptyLastLineGetsNoSecondEmptyLine) {
  Put("[a]\r\nx=1\r\n\r\n");
  Tinifile2 ini(path);
  ini.WriteString("b", "y", "2");
  ini.Release();
  EXPECT_EQ(Get(), "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
}

TEST_F(SettingsFile, HeaderWithTrailingBlankGetsASecondHeaderAtTheEnd) {
  Put("[ini] \r\nmodus=3\r\n");
  Tinifile2 ini(path);
  ini.WriteInteger("ini", "modus", 4);
  ini.Release();
  EXPECT_EQ(Get(), "[ini] \r\nmodus=3\r\n\r\n[ini]\r\nmodus=4\r\n");
}

TEST_F(SettingsFile, SectionSearchStartsBehindTheCachedSectionAndWraps) {
  Put("[a]\r\nk=first\r\n\r\n[b]\r\nk=b\r\n\r\n[A]\r\nk=second\r\n");
  Tinifile2 ini(path);
  EXPECT_EQ(ini.FindSection("a"), 0);
  EXPECT_EQ(ini.FindSection("A"), 6);  // another spelling searches on from line 1
  EXPECT_EQ(ini.ReadString("A", "k", "-"), "second");
  EXPECT_EQ(ini.FindSection("b"), 3);   // wraps around past the end
  EXPECT_EQ(ini.FindSection("a"), 6);   // from behind [b] the next [a] is line 6
  EXPECT_EQ(ini.FindSection("c"), -1);  // a miss keeps the cache
  EXPECT_EQ(ini.CachedSection(), "a");
  EXPECT_EQ(ini.CachedIndex(), 6);
  EXPECT_EQ(ini.FindSection("B"), 3);
  EXPECT_EQ(ini.FindSection("b"), 3);   // small and capital letters find the same header
}

TEST_F(SettingsFile, TheEmptySectionNameIsFoundLikeAnyOther) {
  Put("[]\r\nk=v\r\n");
  Tinifile2 ini(path);
  EXPECT_EQ(ini.ReadString("", "k", "-"), "v");
  EXPECT_EQ(ini.CachedIndex(), 0);
}

TEST_F(SettingsFile, ReadingOnlyNeverCreatesOrTouchesTheFile) {
  {
    Tinifile2 ini(path);
    EXPECT_EQ(ini.ReadString("ini", "modus", "x"), "x");
  }
  EXPECT_FALSE(fs::exists(path));
  Put("[ini]\nmodus=1\n");
  const auto before = fs::last_write_time(path);
  {
    Tinifile2 ini(path);
    EXPECT_EQ(ini.ReadInteger("ini", "modus", 0), 1);
  }
  EXPECT_EQ(Get(), "[ini]\nmodus=1\n");  // not rewritten with CR LF
  EXPECT_EQ(fs::last_write_time(path), before);
}

TEST_F(SettingsFile, WritingTheSameValueStillRewritesTheFile) {
  Put("[ini]\nmodus=1\n");
  Tinifile2 ini(path);
  ini.WriteInteger("ini", "modus", 1);
  EXPECT_TRUE(ini.Modified());
  ini.Save();
  EXPECT_FALSE(ini.Modified());
  EXPECT_EQ(Get(), "[ini]\r\nmodus=1\r\n");
}

TEST_F(SettingsFile, BytesAreKeptAsTheyAre) {
  const std::string bytes = "[Gr\xFC\xDF" "e]\r\nSch\xF6n=\x80 \x9F\xFF\r\n";
  Put(bytes);
  Tinifile2 ini(path);
  EXPECT_EQ(ini.ReadString("GR\xDC\xDF" "E", "SCH\xD6N", "-"), "\x80 \x9F\xFF");
  ini.WriteString("Gr\xFC\xDF" "e", "Sch\xF6n", "\x80 \x9F\xFF");
  ini.Release();
  EXPECT_EQ(Get(), bytes);
}

TEST_F(SettingsFile, ReplacingKeepsPermissionsAndSymbolicLinks) {
  const std::string real = folder + "/real.ini";
  Put("[ini]\r\nmodus=1\r\n", real);
  ::chmod(real.c_str(), 0640);
  fs::create_symlink("real.ini", path);
  {
    Tinifile2 ini(path);
    ini.WriteInteger("ini", "modus", 2);
  }
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(Get(real), "[ini]\r\nmodus=2\r\n");
  struct stat info{};
  ::stat(real.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // Nothing is left over beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(SettingsFile, AFolderOfThatNameCannotBeOpened) {
  fs::create_directory(path);
  try {
    Tinifile2 ini(path);
    FAIL() << "no error";
  } catch (const SettingsFileError& error) {
    EXPECT_EQ(error.Message(), "Datei " + path + " kann nicht ge\xF6" "ffnet werden");
  }
}

// A settings "file" that is no plain file, or one beyond the size limit, is refused
// with the open error at once: never waited on (a named pipe), never read without end
// (a device), never read whole when huge. Up to the limit a file is read.
TEST_F(SettingsFile, OnlyAPlainFileWithinTheLimitIsRead) {
  const std::string opened = "Datei " + path + " kann nicht ge\xF6" "ffnet werden";
  const struct {
    const char* what;
    std::function<void()> plant;
    bool refused;
  } cases[] = {
      {"named pipe", [&] { Plant(Planted::NamedPipe, path, ""); }, true},
      {"device", [&] { Plant(Planted::Device, path, ""); }, true},
      {"folder", [&] { Plant(Planted::Folder, path, ""); }, true},
      {"one byte over the limit", [&] { Put(""); fs::resize_file(path, kSettingsFileLimit + 1); }, true},
      {"a gigabyte", [&] { Put(""); fs::resize_file(path, std::uintmax_t{1} << 30); }, true},
      {"at the limit", [&] { Put("[ini]\r\nmodus=4\r\n"); fs::resize_file(path, kSettingsFileLimit); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant();
    const auto result = RunInChild(5, [&] {
      try {
        Tinifile2 ini(path);
        return ini.ReadInteger("ini", "modus", 0) == 4 ? 0 : 3;
      } catch (const SettingsFileError& error) {
        return error.Message() == ReadableText(opened) ? 1 : 2;
      }
    });
    ASSERT_TRUE(result) << "waited";
    EXPECT_EQ(*result, c.refused ? 1 : 0);
    fs::remove_all(path);
  }
}

// The file's name is shown as the system has it, in any script, in both messages.
TEST_F(SettingsFile, MessagesNameTheFileAsTheSystemHasIt) {
  const std::string cyrillic = folder + "/\xD0\x9D\xD0\xB0\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB8";  // Настройки
  fs::create_directory(cyrillic);
  const std::string name = cyrillic + "/Flimmerbox.ini";
  Plant(Planted::Folder, name, "");  // unreadable; a folder, so that nothing here can wait
  try {
    Tinifile2 ini(name);
    FAIL() << "no error";
  } catch (const SettingsFileError& error) {
    EXPECT_EQ(ToQt(error.Message()), QString::fromUtf8("Datei " + name + " kann nicht ge\xC3\xB6" "ffnet werden"));
  }
  fs::remove(name);
  Put("[ini]\r\n", name);
  ::chmod(name.c_str(), 0444);
  ModalAnswerer answers;
  {
    Tinifile2 ini(name);
    ini.WriteInteger("ini", "modus", 1);
  }
  ASSERT_EQ(answers.shown.size(), 1u);
  EXPECT_EQ(answers.shown[0],
            QString::fromUtf8("Die Datei " + name + " ist schreibgesch\xC3\xBCtzt. Nicht gespeichert."));
}

TEST_F(SettingsFile, AFolderThatCannotHoldTheFileGivesTheCreateError) {
  const std::string blocked = folder + "/datei/Flimmerbox.ini";  // "datei" is a file, not a folder
  Put("x", folder + "/datei");
  Tinifile2 ini(blocked);
  ini.WriteString("ini", "modus", "1");
  try {
    ini.Release();
    FAIL() << "no error";
  } catch (const SettingsFileError& error) {
    EXPECT_EQ(error.Message(), "Datei " + blocked + " kann nicht erstellt werden");
  }
}

// Lines read with LF ends are written back with CR LF, so a save can make a readable file
// larger than the reader takes. Such a save is refused with the create error and the old
// file stays as it was; a save that ends exactly at the limit is made and read again.
TEST_F(SettingsFile, ASaveNeverWritesAFileTooLargeToReadAgain) {
  const std::string emptyLines(2500000, '\n');  // 2.5 MB with LF ends: 5 MB once written with CR LF
  // "[ini]\r\n" + "pad=" + padding + "\r\n" + "modus=1\r\n" is 22 bytes more than the padding.
  const auto padded = [](std::size_t total) { return "[ini]\npad=" + std::string(total - 22, 'x') + "\n"; };
  const struct {
    const char* what;
    std::string bytes;
    bool saved;
  } cases[] = {
      {"2.5 MB of empty lines with LF ends", "[ini]\n" + emptyLines, false},
      {"written with CR LF exactly at the limit", padded(kSettingsFileLimit), true},
      {"written with CR LF one byte over the limit", padded(kSettingsFileLimit + 1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Put(c.bytes);
    Tinifile2 ini(path);
    ini.WriteInteger("ini", "modus", 1);
    try {
      ini.Release();
      EXPECT_TRUE(c.saved) << "saved";
    } catch (const SettingsFileError& error) {
      EXPECT_FALSE(c.saved) << "refused";
      EXPECT_EQ(error.Message(), "Datei " + path + " kann nicht erstellt werden");
    }
    if (c.saved) {
      EXPECT_EQ(fs::file_size(path), kSettingsFileLimit);
      EXPECT_EQ(Tinifile2(path).ReadInteger("ini", "modus", 0), 1);
    } else {
      EXPECT_EQ(Get(), c.bytes);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // no leftover
  }
}

// A full disk, simulated by a file-size limit in a child process (as root, missing
// write permission would stop nothing): the old file stays byte for byte.
TEST_F(SettingsFile, FailedWriteLeavesTheOldFileAndReportsTheCreateError) {
  std::string bytes = "[ini]\r\nmodus=1\r\n";
  Put(bytes);
  const std::string command = std::string("bash -c \"trap '' XFSZ; ulimit -f 1; exec ") + INI_WRITE_TOOL + " " + path +
                              " ini text " + std::string(3000, 'x') + "\"";
  FILE* child = ::popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  char line[4096] = {};
  const bool gotLine = std::fgets(line, sizeof line, child) != nullptr;
  const int status = ::pclose(child);
  ASSERT_TRUE(gotLine);
  EXPECT_EQ(std::string(line), "Datei " + path + " kann nicht erstellt werden\n");
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Get(), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // no leftover
  // Without the limit the same write succeeds.
  const std::string unlimited = std::string(INI_WRITE_TOOL) + " " + path + " ini text " + std::string(3000, 'x');
  EXPECT_EQ(std::system(unlimited.c_str()), 0);
  EXPECT_EQ(Get().size(), bytes.size() + 3000 + 7);
}

// Counts the warning dialogs shown while `action` runs, answering each with OK.
int WarningsDuring(const std::function<void()>& action, std::string* text = nullptr) {
  ModalAnswerer answers;
  action();
  if (text != nullptr && !answers.texts.empty()) *text = answers.texts.back();
  return static_cast<int>(answers.texts.size());
}

TEST_F(SettingsFile, ReadOnlyFileWarnsOncePerReleaseAndStaysUntouched) {
  const std::string bytes = "[ini]\nmodus=1\n";
  Put(bytes);
  ::chmod(path.c_str(), 0444);
  std::string text;
  const int warnings = WarningsDuring(
      [&] {
        Tinifile2 ini(path);
        ini.WriteInteger("ini", "modus", 5);
        ini.Release();
        EXPECT_TRUE(ini.Modified());
      },
      &text);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(text, "Die Datei " + path + " ist schreibgesch\xFCtzt. Nicht gespeichert.");
  EXPECT_EQ(Get(), bytes);
  // Each save warns; the changes stay unsaved, so the release warns once more.
  EXPECT_EQ(WarningsDuring([&] {
              Tinifile2 ini(path);
              ini.WriteInteger("ini", "modus", 6);
              ini.Save();
              ini.Save();
            }),
            3);
  EXPECT_EQ(Get(), bytes);
}

TEST(IsReadOnlyFile, LooksAtTheOwnersWritePermission) {
  const std::string folder = MakeTempFolder("ro");
  const std::string file = folder + "f";
  std::ofstream(file) << "x";
  EXPECT_FALSE(IsReadOnlyFile(file));
  ::chmod(file.c_str(), 0444);
  EXPECT_TRUE(IsReadOnlyFile(file));
  EXPECT_FALSE(IsReadOnlyFile(folder + "fehlt"));
  ::chmod(folder.c_str(), 0555);
  EXPECT_TRUE(IsReadOnlyFile(folder));  // folders count alike
  ::chmod(folder.c_str(), 0755);
  fs::remove_all(folder);
}

}  // namespace
