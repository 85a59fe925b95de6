/*
 * Joins the program's forms and components to Qt objects. QtFormPeer owns the form's window and
 * passes placing and sizing requests on to that window's WindowGeometry; modal results come back
 * through ShowModal. The other peers hold their Qt object in a QPointer, which turns null by
 * itself when the object is destroyed, as children are when their window goes.
 */
#pragma once
// The Qt widgetset's peers, as its factory (QtWidgetset.cpp) makes them.
#include <QEventLoop>
#include <QPointer>
#include <QRegion>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/Widgetset.h"
#include "platform/qt/PaintBox.h"

class WindowGeometry;

class QtFormPeer : public FormPeer {
 public:
  QtFormPeer(TForm& owner, const FormValues& values);
  ~QtFormPeer() override;

  QWidget* Widget() const { return widget_.get(); }
  WindowGeometry& Geometry() const { return *outer_; }
  // The values as given at construction; SetCaption and SetFont change the window but not this
  // copy.
  const FormValues& Values() const { return values_; }

  void SetCaption(const std::string& caption) override;
  void SetIcon(const TIcon& icon) override;
  void SetFont(const FontSpec& font) override;
  Rect OuterRect() const override;
  Size ClientSize() const override;
  // Once FixOuterSize or FixClientSize has set a size, only the corner of `outer` counts; its
  // width and height are ignored.
  void Place(const Rect& outer) override;
  void PlaceWithinReach(const Rect& outer) override;
  void Centre() override;
  void FixOuterSize(Size outer) override;
  void FixClientSize(Size client) override;
  void OnFitted(std::function<void()> fitted) override;
  // Blocks while events other than user input are processed, so timers can fire inside it. A
  // window normal again after 40 ms returns at about 190 ms; one already normal returns at once.
  void ReturnToNormalState() override;
  void BringToFront(const std::string& activationToken) override;
  void Show() override;
  void Hide() override;
  bool Visible() const override;
  int ShowModal() override;
  // A dialog ends through QDialog::done. For a main window the result is stored before its loop
  // exits, and without a running loop the call does nothing.
  void EndModal(int result) override;
  void Close() override;

 private:
  int RunMainWindowModally();

  FormValues values_;
  std::unique_ptr<QWidget> widget_;
  WindowGeometry* outer_;  // a child of the window
  // Points at a local of RunMainWindowModally, which must clear it before returning.
  QEventLoop* modalLoop_ = nullptr;  // a main window's, while it is shown modally
  int modalResult_ = 0;
};

class QtPaintBoxPeer : public PaintBoxPeer {
 public:
  QtPaintBoxPeer(TForm& owner, TPaintBox& box, const PaintBoxValues& values);
  ~QtPaintBoxPeer() override;

  QtPaintBox* Widget() const { return widget_; }

  int Width() const override;
  int Height() const override;
  void SetPainter(Canvas* canvas, std::function<void(bool whole)> draw) override;
  void PaintWhole() override;
  void PaintChanged(const std::vector<PixelRect>& changed) override;
  bool Painted() const override;
  bool SharesImage() const override;

 private:
  void FillForm(TForm& owner);

  QPointer<QtPaintBox> widget_;
  // The rectangles asked for last, kept so that a frame that changes the same ones (the
  // whole box, frame after frame) makes no new region.
  std::vector<QRect> rects_;
  QRegion region_;
};

class QtTimerPeer : public TimerPeer {
 public:
  QtTimerPeer(TForm& owner, TTimer& timer, const TimerValues& values);
  ~QtTimerPeer() override;

  bool Enabled() const override { return timer_->isActive(); }
  void SetEnabled(bool enabled) override;
  // On a running timer the interval begins afresh: with 30 of 50 ms gone, the next tick is 50 ms
  // away.
  void Restart() override { timer_->start(); }

 private:
  QPointer<QTimer> timer_;  // a child of the form's window
};

class QtButtonPeer : public ButtonPeer {
 public:
  QtButtonPeer(TForm& owner, TBitBtn& button, const ButtonValues& values);
  ~QtButtonPeer() override;

  QPushButton* Widget() const { return widget_; }

  void SetCaption(const std::string& caption) override;
  Rect Bounds() const override;
  void SetBounds(const Rect& bounds) override;
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  bool Focused() const override;
  void SetFocus() override;
  void ShowHints(bool show) override;

 private:
  QPointer<QPushButton> widget_;
  std::unique_ptr<QObject> hintFilter_;
};

// A windowless control, a label or an image: one widget on the form.
class QtControlPeer : public ControlPeer {
 public:
  explicit QtControlPeer(QWidget* widget) : widget_(widget) {}
  ~QtControlPeer() override;

  Rect Bounds() const override;
  void SetBounds(const Rect& bounds) override;
  void SetEnabled(bool enabled) override;
  void SetVisible(bool visible) override;
  void SetCursor(MouseCursor cursor) override;
  void Invalidate() override;

 private:
  QPointer<QWidget> widget_;
};

// Throws std::bad_cast when the form's peer is not a QtFormPeer.
QtFormPeer& QtPeerOf(TForm& form);
Qt::CursorShape CursorShapeOf(MouseCursor cursor);
