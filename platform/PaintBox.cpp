#include "platform/PaintBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Canvas.h"
#include "platform/FrameLog.h"

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
  // Every pixel is covered by the picture, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void TPaintBox::ShowPicture(const Canvas& picture) {
  picture_ = &picture;
  // Painted at once, so that a frame reaches the screen at the tick that drew it.
  repaint();
}

void TPaintBox::paintEvent(QPaintEvent*) {
  if (picture_ == nullptr || picture_->Width() == 0 || picture_->Height() == 0) return;
  const QImage image(reinterpret_cast<const uchar*>(picture_->Bits()), picture_->Width(), picture_->Height(),
                     picture_->Stride() * 4, QImage::Format_RGB32);
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, image);
  LogShownFrame();
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}
