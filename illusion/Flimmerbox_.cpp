#include "illusion/Flimmerbox_.h"

#include <cstdio>

#include "MakerSettings.h"
#include "app/ProgramGlobals.h"
#include "illusion/endeform_.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/SystemColors.h"
#include "settings/WindowPlacement.h"
#include "text/TextHelpers.h"

Tmainform* mainform = nullptr;

namespace {

constexpr long double kPi = 3.1415926535897932385L;
constexpr long double kThirtyPi = 94.24777960769379716L;  // fifteen full turns

// The picture settings of a run without a settings file.
constexpr std::int32_t kDefaultMode = 0;
constexpr bool kDefaultLines = false;
constexpr bool kDefaultPoints = true;
constexpr std::int32_t kDefaultColourMode = 0;

// Modes and colourings read from a settings file can be anything: counting on from the
// largest value goes to the smallest, as 32-bit two's complement does, never undefined.
std::int32_t Next(std::int32_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u); }

// Switches Busy on for the lifetime of a frame, and off again even when drawing throws.
class BusyScope {
 public:
  explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
  ~BusyScope() { busy_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& busy_;
};

// The form as designed: its client area of 385 x 316 filled by the paint box, placed
// at 192, 107 with its frame.
const FormValues kMainForm{"mainform", "Flimmerbox", {196, 130, 385, 316}, {"MS Sans Serif", 11},
                           FormKind::MainWindow};
constexpr Rect kDesignedOuter{192, 107, 393, 343};
constexpr PaintBoxValues kIm{"im", {0, 0, 385, 316}, true};
constexpr TimerValues kTimer1{"Timer1", 10, true};
constexpr TimerValues kTimer2{"Timer2", 1000};

}  // namespace

Tmainform::Tmainform() : TForm(kMainForm), im(*this, kIm), Timer1(*this, kTimer1), Timer2(*this, kTimer2) {
  Place(kDesignedOuter);
  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };
  im.OnClick = [this] { imClick(); };
  im.SetPainter(&BackBuffer, [this](bool whole) { DrawFrame(whole); });
  OnShow = [this] { Showing(); };
  OnClose = [this] { Closing(); };
  OnKeyPress = [this](char& key) { FormKeyPress(key); };
  FormCreate();
  Timer1.SetEnabled(true);
  Timer2.SetEnabled(true);
}

Tmainform::~Tmainform() { FormDestroy(); }

void Tmainform::FormCreate() {
  SetCaption(MakerLabel() + " - " + ProgramTitle + " - Freeware");
  SetApplicationTitle(ProgramTitle);
  SetIcon(AppIcon);
  PointCount = 500;
  CreateCloud(Points, PointCount);
  Angle = 0;
  BackBuffer = Canvas();
  Mode = 6;
  Wobble = 0;
  WobbleStep = 0.001f;
  Busy = false;
  ShowStats = false;
  Drift = false;
  FrameCount = 0;
  FramesPerSecond = 100;
  ColourMode = 0;
  ShowPoints = false;
  ShowLines = false;
  StatsText.clear();
}

void Tmainform::FormShow() {
  std::unique_ptr<Tinifile2> ini = LoadWindowPlacement(*this);
  Mode = static_cast<std::int32_t>(ini->ReadInteger("ini", "modus", kDefaultMode));
  ShowLines = ini->ReadBool("ini", "linien", kDefaultLines);
  ShowPoints = ini->ReadBool("ini", "punkte", kDefaultPoints);
  ColourMode = static_cast<std::int32_t>(ini->ReadInteger("ini", "grau", kDefaultColourMode));
  ini->Release();
}

void Tmainform::UseDefaultSettings() {
  Mode = kDefaultMode;
  ShowLines = kDefaultLines;
  ShowPoints = kDefaultPoints;
  ColourMode = kDefaultColourMode;
}

// Closing: the settings are stored first; a problem with the settings file is reported
// and closing goes on. Then the closing dialog thanks the user, and once it has been
// closed, so does the window.
void Tmainform::FormClose() {
  try {
    StoreSettings(true);
  } catch (const SettingsFileError& error) {
    ShowPlainMessage(error.Message());
  }
  if (endeform == nullptr && MakeClosingDialog) MakeClosingDialog();
  if (endeform != nullptr) endeform->ShowModal();
}

void Tmainform::EndOnRequest() {
  if (closeHandled_) return;
  closeHandled_ = true;
  try {
    StoreSettings(false);
  } catch (const SettingsFileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
}

void Tmainform::StoreSettings(bool interactive) {
  std::unique_ptr<Tinifile2> ini = SaveWindowPlacement(*this);
  ini->SetInteractive(interactive);
  ini->WriteInteger("ini", "modus", Mode);
  ini->WriteBool("ini", "linien", ShowLines);
  ini->WriteBool("ini", "punkte", ShowPoints);
  ini->WriteInteger("ini", "grau", ColourMode);
  ini->Release();
}

// A settings file that cannot be read or written is reported to the user in a plain
// message box; the window opens or closes all the same. Unread settings are those of
// a run without a file, in place already while the message is shown.
void Tmainform::Showing() {
  try {
    FormShow();
  } catch (const SettingsFileError& error) {
    UseDefaultSettings();
    ShowPlainMessage(error.Message());
  }
  // The first frame at once rather than a tick later; the ticks go on from here.
  if (Timer1.Enabled()) {
    Timer1Timer();
    Timer1.Restart();
  }
}

// The close handler runs once: a request that comes while the closing dialog is open,
// or after the system asked the program to end, stores nothing and shows nothing.
void Tmainform::Closing() {
  if (closeHandled_) return;
  closeHandled_ = true;
  FormClose();
}

void Tmainform::Timer1Timer() {
  if (Busy) return;
  BusyScope busy(Busy);
  const FrameGeometry geometry = FrameGeometry::Of(im.Width(), im.Height());
  BackBuffer.SetSize(geometry.W, geometry.H);
  if (Drift) DriftStep(Points);
  AdvanceAngle();
  AdvanceWobble();
  PrepareFrame(geometry);
  ShowFrame();
  ++FrameCount;
}

// A second without a finished frame leaves FramesPerSecond at 0; the angle then
// stays where it is for that frame instead of stepping by pi / 0.
void Tmainform::AdvanceAngle() {
  if (FramesPerSecond == 0) return;
  Angle = static_cast<float>(static_cast<long double>(Angle) + kPi / FramesPerSecond);
  if (Angle > 100) Angle = static_cast<float>(static_cast<long double>(Angle) - kThirtyPi);
}

void Tmainform::AdvanceWobble() {
  if (Mode != 5 && Mode != 7) return;
  Wobble = static_cast<float>(static_cast<long double>(Wobble) + WobbleStep);
  if (Wobble > 1 && WobbleStep > 0) {
    WobbleStep = -WobbleStep;
  } else if (Wobble < -1 && WobbleStep < 0) {
    WobbleStep = -WobbleStep;
  }
}

// Everything a frame does except setting pixels: BackBuffer's pen, brush and position
// end as clearing it black, drawing every point and writing the statistics line leave
// them, whether the frame is then drawn or not.
void Tmainform::PrepareFrame(const FrameGeometry& geometry) {
  pictureShowsLast_ = pictureCurrent_;
  pictureCurrent_ = false;
  const CloudView view{Mode, ViewAngle::Of(Angle, Wobble), geometry, ColourMode, PointCount, ShowLines, ShowPoints};
  renderer_.Prepare(BackBuffer, Points, view);
  prepared_ = {Mode, ColourMode, ShowLines, ShowPoints, ShowStats};
  preparedStats_ = {};
  if (ShowStats) PlaceStats();
}

void Tmainform::PlaceStats() {
  BackBuffer.SetBrushColor(0xFFFFFF);
  BackBuffer.SetPenColor(0);
  backBufferText_.SetColor(kWindowTextColor);
  backBufferText_.SetOpaque(true);
  backBufferText_.Place(BackBuffer, 20, 20, StatsText);
  const TextSize size = backBufferText_.PlacedSize();
  if (size.width > 0) preparedStats_ = {20, 20, 20 + size.width, 20 + size.height};
}

// Where the picture still shows the last frame and no switch changed, only the changes
// are drawn; they are flushed alone where that costs the window system less than the
// whole window. Otherwise (after a switch, a new size or a frame that was not drawn)
// the whole frame is drawn.
void Tmainform::ShowFrame() {
  if (!ChangesCanBeDrawn()) {
    im.PaintWhole();
    return;
  }
  CollectChanges();
  if (changed_.empty()) {  // nothing to draw: the picture shows this frame already
    pictureCurrent_ = true;
    return;
  }
  if (!FlushOnlyChanges()) {
    const PixelRect box{0, 0, im.Width(), im.Height()};
    if (wholeBox_.size() != 1 || wholeBox_[0] != box) wholeBox_.assign(1, box);
    im.PaintChanged(wholeBox_);
    return;
  }
  im.PaintChanged(changedArea_.Rects());
}

// The renderer's rectangles, last frame's statistics line and the new one.
void Tmainform::CollectChanges() {
  changed_.clear();
  renderer_.AddChangedRects(changed_);
  if (drawnStats_.left < drawnStats_.right) changed_.push_back(drawnStats_);
  if (preparedStats_.left < preparedStats_.right) changed_.push_back(preparedStats_);
}

// The picture shows the frame before this one, drawn with the same switches, and the
// renderer can draw this one over it.
bool Tmainform::ChangesCanBeDrawn() const {
  return pictureShowsLast_ && drawn_ == prepared_ && renderer_.CanDrawChanges();
}

// Whether flushing just the changes, merged into few rectangles, costs the window
// system less than the whole picture. Measured under Xvfb at 3840 x 2160, where the
// server copies rows of the image whole faster than parts of rows:
// - through Qt's backing store, each rectangle is a request of its own, about 4000
//   pixels' worth (1000 squares of 16 pixels cost half the whole window), and parts of
//   rows cost 2.2 times their pixels (a column of 64 per cent of the width cost 1.42
//   times the whole window, of 32 per cent 0.71);
// - through the shared image, all rectangles go in one request clipped to them: about
//   1000 pixels' worth each (1000 squares cost an eighth of the whole window), and parts
//   of rows 1.5 times their pixels (0.90 and 0.55 of the whole window).
// So rows where it pays are flushed whole, and a small picture (under 2^18 pixels)
// always is: at 385 x 316 merging took 9 microseconds a frame and never paid.
bool Tmainform::FlushOnlyChanges() {
  constexpr FlushCost kBackingStoreCost{4000, 220};
  constexpr FlushCost kSharedImageCost{1000, 150};
  constexpr int kCell = 16;
  constexpr std::size_t kMostRects = 1024;
  constexpr std::int64_t kLeastPixels = 1 << 18;
  const int width = BackBuffer.Width(), height = BackBuffer.Height();
  if (std::int64_t{width} * height < kLeastPixels) return false;
  const FlushCost& cost = im.SharesImage() ? kSharedImageCost : kBackingStoreCost;
  changedArea_.Merge(changed_, width, height, kCell, kMostRects);
  changedArea_.WidenToWholeRows(width, cost);
  return changedArea_.Cost(width, cost) < cost.Of({0, 0, width, height}, width);
}

// Painting: the prepared frame into BackBuffer, which draws into the shown pixels.
// Drawn whole, or over the frame drawn last: its statistics line erased, the renderer's
// changes and the new statistics line drawn.
void Tmainform::DrawFrame(bool whole) {
  if (whole || !ChangesCanBeDrawn()) {
    renderer_.Draw(BackBuffer);
  } else {
    const PixelRect& s = drawnStats_;
    if (s.left < s.right) BackBuffer.FillPixelRect(s.left, s.top, s.right, s.bottom, Canvas::PixelFromColor(0));
    renderer_.DrawChanges(BackBuffer);
  }
  if (prepared_.stats) backBufferText_.Stamp(BackBuffer, 20, 20);
  drawn_ = prepared_;
  drawnStats_ = preparedStats_;
  pictureCurrent_ = true;
}

void Tmainform::Timer2Timer() {
  FramesPerSecond = FrameCount;
  StatsText = " " + IntToGroupedText(FrameCount) + " FPS Modus:" + IntToText(Mode) + " " + IfText(Drift, "pm", "");
  FrameCount = 0;
}

void Tmainform::NextMode() {
  Mode = Next(Mode);
  if (Mode == 8) Mode = 0;
  Wobble = 0;
}

void Tmainform::FormKeyPress(char& key) {
  switch (key) {
    case 'l': ShowLines = !ShowLines; break;
    case 'p': ShowPoints = !ShowPoints; break;
    case 'm': Drift = !Drift; break;
    case 'g':
      ColourMode = Next(ColourMode);
      if (ColourMode == 5) ColourMode = 0;
      break;
    case 'f': ShowStats = !ShowStats; break;
    case ' ': NextMode(); break;
    default: break;
  }
}

void Tmainform::imClick() { NextMode(); }

void Tmainform::FormDestroy() {
  Points.clear();
  BackBuffer = Canvas();
}
