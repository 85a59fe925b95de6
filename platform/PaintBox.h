#pragma once
// A windowless drawing area: shows a Canvas the owner has drawn and reports clicks.
// Painting only copies the picture; the drawing happens elsewhere. Showing a frame
// allocates nothing: the picture is wrapped for Qt once per buffer, not per frame.
#include <QImage>
#include <QWidget>

class Canvas;

class TPaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit TPaintBox(QWidget* parent = nullptr);
  // Copies the picture to the screen at (0, 0), now and whenever the box is painted.
  void ShowPicture(const Canvas& picture);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const QImage& Wrapped(const Canvas& picture);

  const Canvas* picture_ = nullptr;
  QImage wrapper_;  // the picture's pixels, not a copy
  bool pressed_ = false;
};
