#pragma once
// The main window, a form of the layer (platform/Form.h) described by its values in
// Flimmerbox_.cpp. Timer1 produces one frame per tick: it moves the animation on and
// prepares the frame of the point cloud (CloudRenderer.h and PointCloud.h), then has
// the paint box `im` paint it. Painting draws the prepared frame through BackBuffer, a
// Canvas that draws straight into the pixels shown: the whole frame, or only what
// changed where little does (squares without lines). A window that cannot be seen is
// not painted, so nothing is drawn while the animation goes on. Timer2 turns the frame
// count into the frame rate and the statistics line once a second. Keys and clicks
// only change fields; the next frame shows the change. Keys held with Ctrl, Alt or the
// system key never reach the form. Showing the window restores its placement and the
// illusion settings from the settings file; closing it stores them and then shows the
// closing dialog (endeform_.h). When the system asks the program to end, they are
// stored without the dialog.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "illusion/cloud/CloudRenderer.h"
#include "illusion/cloud/PointCloud.h"
#include "canvas/Canvas.h"
#include "canvas/ChangedArea.h"
#include "platform/Form.h"
#include "platform/TextPainter.h"

class Tinifile2;

class Tmainform : public TForm {
 public:
  Tmainform();
  ~Tmainform() override;

  // Components.
  TPaintBox im;
  TTimer Timer1;
  TTimer Timer2;

  // Fields.
  std::vector<CloudPoint> Points;
  float Angle = 0;
  float WobbleStep = 0.001f;
  float Wobble = 0;
  std::int32_t Mode = 6;
  std::int32_t PointCount = 500;
  std::int32_t ColourMode = 0;
  Canvas BackBuffer;
  bool ShowPoints = false;
  bool ShowLines = false;
  bool Busy = false;
  bool ShowStats = false;
  bool Drift = false;
  std::int32_t FrameCount = 0;
  std::int32_t FramesPerSecond = 100;
  std::string StatsText;
  // Makes the closing dialog where it does not exist yet when the window closes.
  std::function<void()> MakeClosingDialog;

  void FormCreate();
  void FormShow();
  void FormClose();
  void Timer1Timer();
  void Timer2Timer();
  void FormKeyPress(char& key);
  void imClick();
  void FormDestroy();
  // The system asks the program to end (logging out, a kill, Ctrl+C): stores the
  // placement and the settings as closing does, without any dialog, unless closing has
  // begun already. Problems go to standard error.
  void EndOnRequest();

 private:
  void Showing();
  void Closing();
  void AdvanceAngle();
  void AdvanceWobble();
  void PrepareFrame(const FrameGeometry& geometry);
  void PlaceStats();
  void ShowFrame();
  bool ChangesCanBeDrawn() const;
  void CollectChanges();
  bool FlushOnlyChanges();
  void DrawFrame(bool whole);
  void NextMode();
  void UseDefaultSettings();
  void StoreSettings(bool interactive);

  bool closeHandled_ = false;
  CloudRenderer renderer_;
  TextPainter backBufferText_;
  // What the prepared frame shows beyond the cloud, and what the frame drawn last
  // showed: with other switches the whole frame is drawn.
  struct Switches {
    std::int32_t mode, colourMode;
    bool lines, points, stats;
    bool operator==(const Switches&) const = default;
  };
  Switches prepared_{};
  Switches drawn_{};
  PixelRect preparedStats_{};  // the statistics line's box; empty where none
  PixelRect drawnStats_{};
  bool pictureCurrent_ = false;    // the picture shows the frame prepared last
  bool pictureShowsLast_ = false;  // it showed the one before when this one was prepared
  std::vector<PixelRect> changed_;
  ChangedArea changedArea_;
  std::vector<PixelRect> wholeBox_;  // the paint box as one rectangle, kept so that a frame makes no new one
};

extern Tmainform* mainform;
