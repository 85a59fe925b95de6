#pragma once
// A title bar of the program's own for a dialog of fixed size, where the window
// system's would offer what such a dialog must not do. Under Wayland, Qt draws the
// title bar itself, and Qt 6.4's always has minimise and maximise buttons: maximised,
// a window of fixed size breaks the protocol and the compositor ends the program, and
// minimised, a modal dialog is lost from sight. There the dialog has no frame of Qt's
// and this bar instead: its caption, a close box, and dragging it moves the dialog.
//
// The bar lies above the dialog's client area. At the dialog's first show every
// control it has then moves into a client widget below the bar, keeping its position
// within the client area, so the dialog's own code places controls as it always does;
// a dialog with a layout (the plain message box) keeps it, and its margin above grows
// by the bar's height.
#include <QFont>
#include <QMargins>
#include <QWidget>

class OwnTitleBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 24;

  // Whether dialogs of fixed size need it here: under Wayland.
  static bool Wanted();

  // Takes the frame of the window system away from `dialog`: call before it is shown.
  explicit OwnTitleBar(QWidget* dialog);

  // What the bar adds to the client area.
  static QMargins Frame() { return {0, kHeight, 0, 0}; }
  // Where the dialog's controls are once it has been shown; the dialog itself before,
  // and for a dialog with a layout.
  QWidget* Client() const;
  // The close box, in the bar's coordinates.
  QRect CloseBox() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void TakeControls();
  void Arrange();

  QWidget* dialog_;
  QFont captionFont_;
  QWidget* client_ = nullptr;
  bool controlsTaken_ = false;
  bool closePressed_ = false;
};
