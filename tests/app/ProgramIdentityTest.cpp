#include "app/ProgramIdentity.h"

#include <gtest/gtest.h>

#include "app/ProgramGlobals.h"
#include "platform/Application.h"

namespace {

TEST(VersionSuffix, WritesMajorDotMinorWithoutPadding) {
  const std::pair<int, std::string> cases[] = {
      {101, " 1.1"}, {110, " 1.10"}, {105, " 1.5"}, {7, " 0.7"}, {5, " 0.5"}, {1200, " 12.0"}};
  for (const auto& [version, suffix] : cases) EXPECT_EQ(VersionSuffix(version), suffix) << version;
}

TEST(DefaultApplicationTitle, IsTheFileNameUpToItsFirstDotInProperCase) {
  EXPECT_EQ(DefaultApplicationTitle("FLIMMERBOX.EXE"), "Flimmerbox");
  EXPECT_EQ(DefaultApplicationTitle("flimmerbox"), "flimmerbox");
  EXPECT_EQ(DefaultApplicationTitle("Gui_Tests.bin.old"), "Gui_tests");
  EXPECT_EQ(DefaultApplicationTitle(".hidden"), "");
  // The name is the system's: other scripts keep their letters, lower-cased after the first.
  EXPECT_EQ(DefaultApplicationTitle("\xD0\xA4\xD0\x9B\xD0\x98\xD0\x9C.bin").Utf8(), "\xD0\xA4\xD0\xBB\xD0\xB8\xD0\xBC");  // ФЛИМ: Флим
  EXPECT_EQ(DefaultApplicationTitle("\xC3\x84RGER").Utf8(), "\xC3\x84rger");  // ÄRGER: Ärger
}

TEST(ProgramIdentity, StartUpFixesNameVersionAndTitleOnce) {
  InitProgramIdentity();
  EXPECT_EQ(ProgramName, "Flimmerbox");
  EXPECT_EQ(ProgramVersion, 101);
  EXPECT_EQ(ProgramTitle, "Flimmerbox 1.1");
  EXPECT_EQ(ApplicationTitle(), "Flimmerbox 1.1");
  InitProgramIdentity();  // a second call must not append the version again
  EXPECT_EQ(ProgramTitle, "Flimmerbox 1.1");
  DoneProgramIdentity();
}

}  // namespace
