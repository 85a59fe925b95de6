// The layer's forwarding as the Windows build has it: beeps reach their observer and
// the widgetset in use, and the application's title is the one set, else made from
// the executable's name (the first letter as it is, the others lower-cased).
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/PaintCanvas.h"
#include "platform/Widgetset.h"

namespace {

// A widgetset that only hears beeps: the test sounds none, and sees what reaches the
// widgetset in use.
class BeepingWidgetset : public Widgetset {
 public:
  std::vector<unsigned> beeps;
  std::unique_ptr<FormPeer> MakeForm(TForm&, const FormValues&) override { return nullptr; }
  std::unique_ptr<PaintBoxPeer> MakePaintBox(TForm&, TPaintBox&, const PaintBoxValues&) override { return nullptr; }
  std::unique_ptr<TimerPeer> MakeTimer(TForm&, TTimer&, const TimerValues&) override { return nullptr; }
  std::unique_ptr<ButtonPeer> MakeButton(TForm&, TBitBtn&, const ButtonValues&) override { return nullptr; }
  std::unique_ptr<ControlPeer> MakeGraphicControl(TForm&, TGraphicControl&, const ControlValues&) override {
    return nullptr;
  }
  std::unique_ptr<ControlPeer> MakeLabel(TForm&, const char*, Point, const ReadableText&) override { return nullptr; }
  std::unique_ptr<ControlPeer> MakeImage(TForm&, const char*, Point, StandardIcon) override { return nullptr; }
  std::unique_ptr<PaintCanvas> MakeMeasuringCanvas() override { return nullptr; }
  bool FontHolds(const std::string&, char32_t) override { return false; }
  Size TextExtent(const FontSpec&, const std::string&) override { return {}; }
  void RenderText(const FontSpec&, const std::string&, Color, const Color*, TextPicture&) override {}
  Color SystemColor(Color) override { return 0; }
  void Beep(unsigned type) override { beeps.push_back(type); }
  void ShowPlainMessage(const ReadableText&, const ReadableText&) override {}
  std::optional<Size> PrimaryScreenSize() override { return std::nullopt; }
  std::optional<ScreenMode> PrimaryScreenMode() override { return std::nullopt; }
  Size VirtualScreenSize() override { return {}; }
  bool WindowPositionsKnown() override { return true; }
  TIcon ApplicationIcon() override { return {}; }
  void CallSoon(std::function<void()>) override {}
  void TerminateApplication(int) override {}
  ReadableText DefaultApplicationTitle(const std::string&) override { return {}; }
};

TEST(Win32Forwarding, BeepReachesTheObserverAndTheWidgetset) {
  BeepingWidgetset widgetset;
  UseWidgetset(&widgetset);
  std::vector<unsigned> heard;
  SetBeepObserver([&heard](unsigned type) { heard.push_back(type); });
  MessageBeep(kBeepError);
  MessageBeep(kBeepInformation);
  SetBeepObserver({});
  MessageBeep(kBeepWarning);
  UseWidgetset(nullptr);
  EXPECT_EQ(heard, (std::vector<unsigned>{kBeepError, kBeepInformation}));
  EXPECT_EQ(widgetset.beeps, (std::vector<unsigned>{kBeepError, kBeepInformation, kBeepWarning}));
}

TEST(Win32Forwarding, DefaultTitleFromTheExecutablesName) {
  EXPECT_EQ(DefaultApplicationTitle("FLIMMERBOX.exe"), ReadableText("Flimmerbox"));
  EXPECT_EQ(DefaultApplicationTitle("flimmer.box.EXE"), ReadableText("flimmer"));
  // "ÄRGERÖ.EXE" in the ANSI code page (Windows-1252 here): the first letter kept as it
  // is, the German ones after it lowered, the title readable.
  EXPECT_EQ(DefaultApplicationTitle("\xC4RGER\xD6.EXE").Utf8(), "\xC3\x84rger\xC3\xB6");
  EXPECT_EQ(DefaultApplicationTitle(".exe"), ReadableText());
}

TEST(Win32Forwarding, TitleSetOrTheExecutables) {
  EXPECT_EQ(ApplicationTitle(), ReadableText("win32_tests"));
  SetApplicationTitle("Flimmerbox \xE4");
  EXPECT_EQ(ApplicationTitle(), ReadableText("Flimmerbox \xE4"));
  SetApplicationTitle("");
}

}  // namespace
