#include "platform/qt/PaintBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "canvas/Canvas.h"
#include "platform/FrameLog.h"
#include "platform/qt/X11Presenter.h"

QtPaintBox::QtPaintBox(QWidget* parent) : QWidget(parent) {
  // Every pixel is covered by the picture, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

QtPaintBox::~QtPaintBox() = default;

void QtPaintBox::ShowPicture(const Canvas& picture) {
  picture_ = &picture;
  // Painted at once, so that a frame reaches the screen at the tick that drew it.
  repaint();
}

void QtPaintBox::SetPainter(Canvas* canvas, std::function<void(bool)> draw) {
  canvas_ = canvas;
  draw_ = std::move(draw);
  drawnBefore_ = false;
  // Frames shared with the X server go to a window of the box's own, which Qt leaves to
  // it: the backing store then holds no picture of the box.
  if (canvas_ != nullptr && draw_ && !presenterTried_ && X11Presenter::Usable()) {
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
  } else if ((canvas_ == nullptr || !draw_) && testAttribute(Qt::WA_PaintOnScreen)) {
    LeaveToQt();  // pictures are shown through Qt
  }
}

QPaintEngine* QtPaintBox::paintEngine() const {
  return testAttribute(Qt::WA_PaintOnScreen) ? nullptr : QWidget::paintEngine();
}

void QtPaintBox::PaintWhole() {
  requested_ = QRegion();
  painted_ = false;
  if (Present(true, QRegion())) return;
  repaint();
}

void QtPaintBox::PaintChanged(const QRegion& changed) {
  painted_ = false;
  if (changed.isEmpty()) {
    painted_ = drawnBefore_ && isVisible() && testAttribute(Qt::WA_Mapped);  // nothing to change
    return;
  }
  if (Present(false, changed)) return;
  requested_ = changed;
  repaint(changed);
  requested_ = QRegion();
}

// Draws into the image shared with the X server and has it shown, where there is one;
// false where the box is to be painted through Qt instead. Nothing is drawn while the
// window cannot be seen.
bool QtPaintBox::Present(bool whole, const QRegion& changed) {
  X11Presenter* presenter = Presenter();
  if (presenter == nullptr || canvas_ == nullptr || !draw_ || canvas_->Width() != width() ||
      canvas_->Height() != height()) {
    return false;
  }
  const QWindow* shown = window()->windowHandle();
  if (!isVisible() || shown == nullptr || !shown->isExposed()) return true;
  std::uint32_t* pixels = presenter->Pixels(width(), height());
  if (pixels == nullptr) {  // no shared image of this size: Qt's way from now on
    LeaveToQt();
    return false;
  }
  const Target target{pixels, width(), presenter->ImageId()};
  whole = whole || !drawnBefore_ || !(target == last_);
  canvas_->Attach(target.pixels, target.stride);
  draw_(whole);
  canvas_->Detach();
  const QRegion region = whole ? QRegion(rect()) : changed;
  // Logged as drawn before it goes to the server, as a paint of Qt's logs it before Qt
  // flushes: writing to the server may let it run first and copy the picture.
  Drew(whole, target, region);
  presenter->Show(region, QPoint(0, 0));
  return true;
}

// The presenter for the box's own window, made when first asked for (Qt keeps that
// window for the box's life, also when it is put into another one). Where none can be
// made, or logical and device pixels differ, Qt paints the box again.
X11Presenter* QtPaintBox::Presenter() {
  if (!testAttribute(Qt::WA_PaintOnScreen) || !testAttribute(Qt::WA_WState_Created)) return nullptr;
  if (!presenterTried_) {
    presenterTried_ = true;
    presenter_ = X11Presenter::Create(this);
  }
  if (presenter_ == nullptr || devicePixelRatioF() != 1.0) {
    LeaveToQt();
    return nullptr;
  }
  return presenter_.get();
}

void QtPaintBox::LeaveToQt() {
  presenter_.reset();
  setAttribute(Qt::WA_PaintOnScreen, false);
  drawnBefore_ = false;
  update();
}

// An expose of the box's own window: the picture shown last again, or a new one drawn,
// or black while the owner has none of the box's size.
void QtPaintBox::ShowOnScreen(const QRegion& region) {
  X11Presenter* presenter = Presenter();
  if (presenter == nullptr) return;  // painted through Qt from now on
  if (ShowsSharedImage()) {
    presenter->Show(region, QPoint(0, 0));
    return;
  }
  if (Present(true, QRegion()) || presenter_ == nullptr) return;  // drawn, or left to Qt
  std::uint32_t* pixels = presenter_->Pixels(width(), height());
  if (pixels == nullptr) return;
  std::fill(pixels, pixels + std::size_t(width()) * std::size_t(height()), Canvas::PixelFromColor(0));
  presenter_->Show(QRegion(rect()), QPoint(0, 0));
  drawnBefore_ = false;
}

// The shared image holds the box's picture as last drawn.
bool QtPaintBox::ShowsSharedImage() const {
  return presenter_ != nullptr && drawnBefore_ && last_.image != 0 && last_.image == presenter_->ImageId() &&
         presenter_->Width() == width() && presenter_->Height() == height();
}

void QtPaintBox::Drew(bool whole, Target target, const QRegion& shown) {
  last_ = target;
  drewWhole_ = whole;
  paintedRegion_ = shown;
  drawnBefore_ = true;
  painted_ = true;
  LogShownFrame();
  emit painted();
}

void QtPaintBox::paintEvent(QPaintEvent* event) {
  if (testAttribute(Qt::WA_PaintOnScreen) && redirected(nullptr) == nullptr) {
    ShowOnScreen(event->region());
    return;
  }
  QPainter painter(this);
  if (ShowsSharedImage()) {  // a grab or render: the picture shown
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage shared(reinterpret_cast<const uchar*>(presenter_->Image()), width(), height(),
                        qsizetype{width()} * 4, QImage::Format_RGB32);
    painter.drawImage(event->rect(), shared, event->rect());
    return;
  }
  if (testAttribute(Qt::WA_PaintOnScreen)) {  // nothing shown yet
    painter.fillRect(rect(), Qt::black);
    return;
  }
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
void QtPaintBox::PaintThroughPainter(QPainter& painter, const QRegion& region) {
  if (canvas_->Width() != width() || canvas_->Height() != height()) {
    // Resized since the owner prepared its picture: black until it has one of this size.
    painter.fillRect(rect(), Qt::black);
    drawnBefore_ = false;
    return;
  }
  const Target target = DirectTarget(painter);
  const bool whole = !drawnBefore_ || !(target == last_) || requested_.isEmpty() || region != requested_;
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
  Drew(whole, target, region);
}

QtPaintBox::Target QtPaintBox::DirectTarget(QPainter& painter) const {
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
const QImage& QtPaintBox::Wrapped(const Canvas& picture) {
  const auto* bits = reinterpret_cast<const uchar*>(picture.Bits());
  const qsizetype stride = qsizetype{picture.Stride()} * 4;
  if (std::as_const(wrapper_).constBits() != bits || wrapper_.width() != picture.Width() ||
      wrapper_.height() != picture.Height() || wrapper_.bytesPerLine() != stride) {
    wrapper_ = QImage(bits, picture.Width(), picture.Height(), stride, QImage::Format_RGB32);
  }
  return wrapper_;
}

void QtPaintBox::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void QtPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}
