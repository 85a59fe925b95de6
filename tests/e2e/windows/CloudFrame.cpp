// The main window on the Win32 widgetset showing frames of a cloud from a fixed seed,
// one view after another, for a test that compares its pixels with the frames the
// same core draws on the build machine (CloudFrameHost.cpp). Its timers are stopped:
// each frame is the one Timer1Timer draws after the view's fields have been set. Every
// frame shown is written as one line to the file given, with what the other side needs
// to draw it again: mode, colouring, lines, squares, the angle and wobble drawn (their
// 32-bit patterns in hex) and the picture's size. "n" shows the next view, "q" closes.
//   CloudFrame.exe SEED SAVEFOLDER VIEWFILE
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/ProgramGlobals.h"
#include "illusion/ExitFlow.h"
#include "illusion/Flimmerbox_.h"
#include "illusion/cloud/Random.h"
#include "platform/Application.h"

namespace {

struct View {
  std::int32_t mode;
  std::int32_t colourMode;
  bool lines;
  bool points;
  float angle;   // before the frame's step
  float wobble;  // before the frame's step, in modes 5 and 7
};

// Every projection and colouring, lines and squares alone and together, a mode beyond
// the eight and a colouring beyond the five. One frame follows the other on the same
// picture, so each frame's first line starts where the one before ended; the test
// gives the window another size before the last two.
constexpr View kViews[] = {
    {0, 0, false, true, 0.0f, 0.0f},  {1, 1, true, true, 0.7f, 0.0f},    {2, 2, true, false, 1.9f, 0.0f},
    {3, 3, true, true, 2.6f, 0.0f},   {4, 4, false, true, 3.3f, 0.0f},   {5, 0, true, true, 4.1f, 0.6f},
    {6, 1, true, false, 5.2f, 0.0f},  {7, 2, true, true, 99.99f, -0.8f}, {12, 0, false, true, 1.0f, 0.0f},
    {7, 9, true, false, 0.3f, 0.95f}, {2, 0, true, true, 2.2f, 0.0f},    {1, 3, true, true, 0.5f, 0.0f},
};
constexpr int kViewCount = sizeof kViews / sizeof kViews[0];

std::uint32_t BitsOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class Frames {
 public:
  Frames(Tmainform& form, const char* viewFile) : form_(form), viewFile_(viewFile) {}

  void ShowNext() {
    if (next_ == kViewCount) return;
    const View& v = kViews[next_++];
    form_.Mode = v.mode;
    form_.ColourMode = v.colourMode;
    form_.ShowLines = v.lines;
    form_.ShowPoints = v.points;
    form_.Angle = v.angle;
    form_.Wobble = v.wobble;
    form_.Timer1Timer();
    Note();
  }

 private:
  void Note() const {
    FILE* file = std::fopen(viewFile_, "a");
    if (file == nullptr) return;
    std::fprintf(file, "%d %d %d %d %08x %08x %d %d\n", form_.Mode, form_.ColourMode, form_.ShowLines ? 1 : 0,
                 form_.ShowPoints ? 1 : 0, static_cast<unsigned>(BitsOf(form_.Angle)),
                 static_cast<unsigned>(BitsOf(form_.Wobble)), form_.im.Width(), form_.im.Height());
    std::fclose(file);
  }

  Tmainform& form_;
  const char* viewFile_;
  int next_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) return 2;
  TApplication application(argc, argv);
  ProgramName = "CloudFrame";
  ProgramTitle = "Wolkenbild";
  SavePath = argv[2];
  RandSeed(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)));
  Tmainform form;
  form.Timer1.SetEnabled(false);
  form.Timer2.SetEnabled(false);
  form.SetCaption("Flimmerbox cloud frame");
  EndWithTheMainWindow(form);
  Frames frames(form, argv[3]);
  form.OnKeyPress = [&](char& key) {
    if (key == 'n') frames.ShowNext();
    if (key == 'q') form.Close();
  };
  form.Show();
  frames.ShowNext();
  const int exitCode = application.Run();
  application.Finish(exitCode);
  return exitCode;
}
