#pragma once
// A drawing area that reports clicks and shows a picture in one of two ways.
//
// ShowPicture: a Canvas the owner has drawn is copied to the screen; painting only
// copies it, allocating nothing per frame.
//
// SetPainter: the owner's drawing goes straight into the pixels shown. Under X11,
// where the server can share memory with us (X11Presenter), the box has a window of
// its own: PaintWhole and PaintChanged draw into an image shared with the server and
// have it shown there, without a paint of Qt's, and an expose shows that image again.
// Elsewhere the drawing runs inside painting, into the window's backing store where
// that is a plain 32-bit raster image at pixel ratio 1, shifted by whole pixels only,
// or else into the canvas's own picture, which is then copied. Nothing is drawn while
// the window cannot be seen (minimised, on another desktop). PaintChanged draws and
// shows only the rectangles given: the drawing is then told that the picture still
// shows what it drew last, unless something else (an expose, a new image or backing
// store) asked for more.
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class Canvas;
class X11Presenter;

class QtPaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit QtPaintBox(QWidget* parent = nullptr);
  ~QtPaintBox() override;
  // Copies the picture to the screen at (0, 0), now and whenever the box is painted.
  void ShowPicture(const Canvas& picture);

  // Painting calls draw(whole) with the canvas drawing into the box's pixels: whole, or
  // only the changes since the picture drawn last when whole is false.
  void SetPainter(Canvas* canvas, std::function<void(bool whole)> draw);
  // Paints now, the whole box or only the changed rectangles. Nothing is drawn while the
  // window cannot be seen; Painted() tells whether it was.
  void PaintWhole();
  void PaintChanged(const QRegion& changed);
  bool Painted() const { return painted_; }
  // Whether the drawing was last asked for the whole picture, and what was painted and
  // flushed then.
  bool DrewWhole() const { return drewWhole_; }
  const QRegion& PaintedRegion() const { return paintedRegion_; }
  // Whether frames go to the window system through an image shared with it.
  bool SharesImage() const { return presenter_ != nullptr; }

 signals:
  void clicked();
  // A picture was drawn through the painter and reached the backing store.
  void painted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  QPaintEngine* paintEngine() const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The backing store's pixels under the box, or nullptr where they cannot be drawn
  // on directly; stride in pixels.
  struct Target {
    std::uint32_t* pixels = nullptr;
    int stride = 0;
    std::uint32_t image = 0;  // the shared image's number; 0 for Qt's pixels
    bool operator==(const Target&) const = default;
  };
  Target DirectTarget(QPainter& painter) const;
  void PaintThroughPainter(QPainter& painter, const QRegion& region);
  bool Present(bool whole, const QRegion& changed);
  X11Presenter* Presenter();
  void LeaveToQt();
  void ShowOnScreen(const QRegion& region);
  bool ShowsSharedImage() const;
  void Drew(bool whole, Target target, const QRegion& shown);
  const QImage& Wrapped(const Canvas& picture);

  const Canvas* picture_ = nullptr;
  QImage wrapper_;  // the picture's pixels, not a copy
  Canvas* canvas_ = nullptr;
  std::function<void(bool)> draw_;
  QRegion requested_;         // what PaintChanged asked for; empty for the whole box
  Target last_;               // where the last drawing went (nullptr: the own picture)
  bool drawnBefore_ = false;  // a picture was drawn there since the last SetPainter
  bool painted_ = false;
  bool drewWhole_ = false;
  QRegion paintedRegion_;
  bool pressed_ = false;
  std::unique_ptr<X11Presenter> presenter_;
  bool presenterTried_ = false;  // made, or found not to work, for this window
};
