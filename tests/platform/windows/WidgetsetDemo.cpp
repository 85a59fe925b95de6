// A small program on the Win32 widgetset for its test under Wine: a main form with a
// paint box, timers, bitmap buttons, a graphic control, a label and an icon, and two
// modal dialogs. It writes what happens, one line each, to the file given as its
// argument, so that the test can compare it with the keys and clicks it gave.
//
// Keys: r, g paint the box red or green (whole); m paints a blue square through the
// changed rectangle only, with a yellow one outside it that must not show; d and f
// open the dialogs (where x ends the program with code 5); l asks for a call soon;
// h tells whether the hand cursor is shown; n has the next second bring a minimised
// form back to the front; p shows a plain message; w places the main form out of reach, k
// centres it, s tells where it is; q closes it.
#include <cstdio>
#include <string>

#include "canvas/Canvas.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Icon.h"
#include "platform/MessageBox.h"
#include "platform/PaintCanvas.h"
#include "platform/windows/Win32Widgetset.h"

namespace {

FILE* logFile = nullptr;

void Log(const std::string& line) {
  std::fprintf(logFile, "%s\n", line.c_str());
  std::fflush(logFile);
}

constexpr Color kGreen = 0x40A020;  // 0x00BBGGRR: red 0x20, green 0xA0, blue 0x40
constexpr Color kRed = 0x0000FF;
constexpr Color kBlue = 0xFF0000;
constexpr Color kYellow = 0x00FFFF;
constexpr Color kControlColor = 0xC08000;  // red 0, green 0x80, blue 0xC0

constexpr FormValues kMainValues{"DemoMain", "Widgetset demo", {40, 40, 320, 200}, {}, FormKind::MainWindow};
constexpr PaintBoxValues kBoxValues{"Box", {10, 10, 120, 80}, false};
constexpr TimerValues kFrameTimerValues{"FrameTimer", 10, true};
constexpr TimerValues kSecondTimerValues{"SecondTimer", 1000};
constexpr ButtonValues kDialogButtonValues{
    "DialogButton", {140, 10, 100, 26}, "&Dialog", {}, "GLYPH_CHECK", "", "", MouseCursor::HandPoint};
constexpr ButtonValues kCountButtonValues{"CountButton", {140, 44, 100, 26}, "Z\xE4hler", {}, "GLYPH_CROSS"};
constexpr ControlValues kControlValues{"Control", {140, 80, 120, 40}, {"MS Sans Serif", 13}};

constexpr ButtonValues kOkValues{"OkButton", {10, 50, 90, 26}, "OK", {}, "GLYPH_CHECK", "", "",
                                 MouseCursor::Arrow, true, 1};
constexpr ButtonValues kNoValues{"NoButton", {110, 50, 90, 26}, "Nein", {}, "GLYPH_CROSS", "", "",
                                 MouseCursor::Arrow, false, 7};

class DemoDialog : public TForm {
 public:
  explicit DemoDialog(const FormValues& values) : TForm(values), ok_(*this, kOkValues), no_(*this, kNoValues) {
    OnKeyPress = [](char& key) {
      Log("dialog key " + std::to_string(static_cast<unsigned char>(key)));
      if (key == 'x') TerminateApplication(5);
    };
  }

 private:
  TBitBtn ok_;
  TBitBtn no_;
};

constexpr FormValues kEscapeDialogValues{"EscapeDialog", "Demo dialog", {0, 0, 220, 90}, {},
                                         FormKind::FixedDialog, kButtonFaceColor, true, false};
constexpr FormValues kFocusDialogValues{"FocusDialog", "Focus dialog", {0, 0, 220, 90}, {},
                                        FormKind::FixedDialog, kButtonFaceColor, false, true};

class DemoForm : public TForm {
 public:
  DemoForm()
      : TForm(kMainValues),
        box_(*this, kBoxValues),
        frameTimer_(*this, kFrameTimerValues),
        secondTimer_(*this, kSecondTimerValues),
        dialogButton_(*this, kDialogButtonValues),
        countButton_(*this, kCountButtonValues),
        control_(*this, kControlValues),
        label_(*this, "Label", {10, 100}, "Beschriftung \xE4\xF6\xFC"),
        image_(*this, "Image", {10, 130}, StandardIcon::Information) {
    SetIcon(ApplicationIcon());
    canvas_.SetSize(box_.Width(), box_.Height());
    box_.SetPainter(&canvas_, [this](bool whole) { Draw(whole); });
    box_.OnClick = [] { Log("box click"); };
    frameTimer_.OnTimer = [this] { ++ticks_; };
    secondTimer_.OnTimer = [this] { Second(); };
    dialogButton_.OnClick = [this] { OpenDialog(kEscapeDialogValues); };
    countButton_.OnClick = [] { Log("button count"); };
    control_.SetCursor(MouseCursor::HandPoint);
    control_.OnPaint = [](PaintCanvas& canvas) { PaintControl(canvas); };
    control_.OnClick = [] { Log("control click"); };
    OnKeyPress = [this](char& key) { Key(key); };
    OnShow = [this] { LogClientOrigin(); };
    OnFitted([this] {
      const Rect outer = OuterRect();
      Log("fitted " + std::to_string(outer.left) + " " + std::to_string(outer.top) + " " +
          std::to_string(outer.width) + " " + std::to_string(outer.height));
    });
    OnClose = [] {
      Log("closed");
      TerminateApplication(0);
    };
    frameTimer_.SetEnabled(true);
    secondTimer_.SetEnabled(true);
  }

  void Start() {
    Show();
    box_.PaintWhole();
  }

 private:
  void Draw(bool whole) {
    if (whole) {
      canvas_.SetBrushColor(colour_);
      canvas_.FillRect(0, 0, canvas_.Width(), canvas_.Height());
      return;
    }
    canvas_.SetBrushColor(kBlue);
    canvas_.FillRect(50, 30, 60, 40);
    canvas_.SetBrushColor(kYellow);
    canvas_.FillRect(90, 60, 100, 70);
  }

  static void PaintControl(PaintCanvas& canvas) {
    canvas.SetBrush(BrushStyle::Solid);
    canvas.SetBrushColor(kControlColor);
    canvas.SetPenColor(kControlColor);
    canvas.Rectangle(0, 0, 120, 40);
    canvas.SetFontColor(0xFFFFFF);
    canvas.SetBrush(BrushStyle::Clear);
    canvas.TextOut(4, 24, "Grafik");
  }

  void Key(char key) {
    Log("key " + std::to_string(static_cast<unsigned char>(key)));
    if (key == 'r' || key == 'g') {
      colour_ = key == 'r' ? kRed : kGreen;
      box_.PaintWhole();
      Log(std::string("painted ") + (box_.Painted() ? "1" : "0"));
    } else if (key == 'm') {
      box_.PaintChanged({{50, 30, 60, 40}});
      Log(std::string("painted ") + (box_.Painted() ? "1" : "0"));
    } else if (key == 'd') {
      OpenDialog(kEscapeDialogValues);
    } else if (key == 'f') {
      OpenDialog(kFocusDialogValues);
    } else if (key == 'p') {
      ShowPlainMessage(ReadableText("Nachricht \xE4\xF6\xFC"));
      Log("message done");
    } else if (key == 'w') {
      PlaceWithinReach({-5000, 100, 328, 227});
    } else if (key == 'k') {
      Centre();
    } else if (key == 'l') {
      CallSoon([] { Log("called soon"); });
      Log("asked to call soon");
    } else if (key == 'h') {
      const bool hand = GetCursor() == LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
      Log(std::string("cursor ") + (hand ? "hand" : "other"));
    } else if (key == 'n') {
      restoreNextSecond_ = true;
    } else if (key == 's') {
      LogClientOrigin();
    } else if (key == 'q') {
      Close();
    }
  }

  void OpenDialog(const FormValues& values) {
    DemoDialog dialog(values);
    dialog.Centre();
    const int result = dialog.ShowModal();
    Log(std::string("modal ") + values.name + " " + std::to_string(result));
  }

  // Frames of the last second, and whether the box could be drawn just now; then a
  // minimised form brought to the front where that was asked for.
  void Second() {
    box_.PaintChanged({{0, 0, 2, 2}});
    Log("ticks " + std::to_string(ticks_) + " painted " + (box_.Painted() ? "1" : "0"));
    ticks_ = 0;
    if (restoreNextSecond_ && IsIconic(dynamic_cast<Win32Form&>(Peer()).Handle())) {
      restoreNextSecond_ = false;
      BringToFront("");
      Log("brought to front");
    }
  }

  void LogClientOrigin() {
    POINT origin{0, 0};
    ClientToScreen(dynamic_cast<Win32Form&>(Peer()).Handle(), &origin);
    const Rect outer = OuterRect();
    const Size client = ClientSize();
    Log("client " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " " + std::to_string(client.width) +
        " " + std::to_string(client.height) + " outer " +
        std::to_string(outer.left) + " " + std::to_string(outer.top) + " " + std::to_string(outer.width) + " " +
        std::to_string(outer.height));
  }

  Canvas canvas_;
  Color colour_ = kGreen;
  int ticks_ = 0;
  bool restoreNextSecond_ = false;
  TPaintBox box_;
  TTimer frameTimer_;
  TTimer secondTimer_;
  TBitBtn dialogButton_;
  TBitBtn countButton_;
  TGraphicControl control_;
  TLabel label_;
  TImage image_;
};

}  // namespace

int main(int argc, char** argv) {
  logFile = std::fopen(argc > 1 ? argv[1] : "demo.log", "wb");
  if (logFile == nullptr) return 3;
  TApplication application(argc, argv);
  SetApplicationTitle("Demo");
  DemoForm form;
  form.Start();
  const int code = application.Run();
  Log("exit " + std::to_string(code));
  std::fclose(logFile);
  return code;
}
