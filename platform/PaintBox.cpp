#include "platform/PaintBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "canvas/Canvas.h"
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

void TPaintBox::SetPainter(Canvas* canvas, std::function<void(bool)> draw) {
  canvas_ = canvas;
  draw_ = std::move(draw);
  drawnBefore_ = false;
}

void TPaintBox::PaintWhole() {
  requested_ = QRegion();
  painted_ = false;
  repaint();
}

void TPaintBox::PaintChanged(const QRegion& changed) {
  painted_ = false;
  if (changed.isEmpty()) {
    painted_ = drawnBefore_ && isVisible() && testAttribute(Qt::WA_Mapped);  // nothing to change
    return;
  }
  requested_ = changed;
  repaint(changed);
  requested_ = QRegion();
}

void TPaintBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (canvas_ != nullptr && draw_) {
    PaintThroughPainter(painter, event->region());
    return;
  }
  if (picture_ == nullptr || picture_->Width() == 0 || picture_->Height() == 0) return;
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, Wrapped(*picture_));
  LogShownFrame();
}

// Only what was asked for is drawn as changes, into the same pixels as last time;
// anything else (an expose, a resize, a new backing store, the other way of drawing)
// gets the whole picture.
void TPaintBox::PaintThroughPainter(QPainter& painter, const QRegion& region) {
  if (canvas_->Width() != width() || canvas_->Height() != height()) {
    // Resized since the owner prepared its picture: black until it has one of this size.
    painter.fillRect(rect(), Qt::black);
    drawnBefore_ = false;
    return;
  }
  const Target target = DirectTarget(painter);
  const bool sameTarget = target.pixels == last_.pixels && target.stride == last_.stride;
  const bool whole = !drawnBefore_ || !sameTarget || requested_.isEmpty() || region != requested_;
  last_ = target;
  drewWhole_ = whole;
  paintedRegion_ = region;
  // Drawn whole where only changes were asked for: the rest reaches the screen next
  // (an update asked for while painting would be dropped with the painted region).
  if (whole && !requested_.isEmpty() && region != QRegion(rect())) {
    QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
  }
  if (target.pixels != nullptr) {
    canvas_->Attach(target.pixels, target.stride);
    draw_(whole);
    canvas_->Detach();
  } else {
    draw_(whole);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, Wrapped(*canvas_));
  }
  drawnBefore_ = true;
  painted_ = true;
  LogShownFrame();
  emit painted();
}

TPaintBox::Target TPaintBox::DirectTarget(QPainter& painter) const {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return {};
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return {};
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return {};
  if (image->devicePixelRatio() != 1.0) return {};
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxTranslate) return {};
  const int dx = static_cast<int>(transform.dx()), dy = static_cast<int>(transform.dy());
  if (dx != transform.dx() || dy != transform.dy() || dx < 0 || dy < 0 || dx + width() > image->width() ||
      dy + height() > image->height() || image->bytesPerLine() % 4 != 0) {
    return {};
  }
  const int stride = static_cast<int>(image->bytesPerLine() / 4);
  return {reinterpret_cast<std::uint32_t*>(image->bits()) + static_cast<std::ptrdiff_t>(dy) * stride + dx, stride};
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
