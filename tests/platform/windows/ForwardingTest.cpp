// The layer's forwarding as the Windows build has it: beeps reach their observer, and
// the application's title is the one set, else made from the executable's name (the
// first letter as it is, the others lower-cased).
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Beep.h"

namespace {

TEST(Win32Forwarding, BeepReachesTheObserver) {
  std::vector<unsigned> heard;
  SetBeepObserver([&heard](unsigned type) { heard.push_back(type); });
  MessageBeep(kBeepError);
  MessageBeep(kBeepInformation);
  SetBeepObserver({});
  MessageBeep(kBeepWarning);
  EXPECT_EQ(heard, (std::vector<unsigned>{kBeepError, kBeepInformation}));
}

TEST(Win32Forwarding, DefaultTitleFromTheExecutablesName) {
  EXPECT_EQ(DefaultApplicationTitle("FLIMMERBOX.exe"), ReadableText("Flimmerbox"));
  EXPECT_EQ(DefaultApplicationTitle("flimmer.box.EXE"), ReadableText("flimmer"));
  // UTF-8 "ÄRGERÖ.EXE": the first letter kept as it is, the German ones after it lowered.
  EXPECT_EQ(DefaultApplicationTitle("\xC3\x84RGER\xC3\x96.EXE").Utf8(), "\xC3\x84rger\xC3\xB6");
  EXPECT_EQ(DefaultApplicationTitle(".exe"), ReadableText());
}

TEST(Win32Forwarding, TitleSetOrTheExecutables) {
  EXPECT_EQ(ApplicationTitle(), ReadableText("win32_tests"));
  SetApplicationTitle("Flimmerbox \xE4");
  EXPECT_EQ(ApplicationTitle(), ReadableText("Flimmerbox \xE4"));
  SetApplicationTitle("");
}

}  // namespace
