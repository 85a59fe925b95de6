#include "platform/PaintBox.h"

#include <QImage>
#include <utility>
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
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, Wrapped(*picture_));
  LogShownFrame();
}

// A new wrapper only when the picture got a new buffer or size.
const QImage& TPaintBox::Wrapped(const Canvas& picture) {
  const auto* bits = reinterpret_cast<const uchar*>(picture.Bits());
  const qsizetype stride = qsizetype{picture.Stride()} * 4;
  if (std::as_const(wrapper_).constBits() != bits || wrapper_.width() != picture.Width() ||
      wrapper_.height() != picture.Height() || wrapper_.bytesPerLine() != stride) {
    wrapper_ = QImage(bits, picture.Width(), picture.Height(), stride, QImage::Format_RGB32);
  }
  return wrapper_;
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}
