// The peers of the components on a form: paint box, timer, button, windowless control,
// label and image.
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "platform/qt/ButtonGlyph.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/QtPaintCanvas.h"
#include "platform/qt/QtPeers.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWidgetset.h"
#include "platform/qt/WindowGeometry.h"

namespace {

// The picture of a resource name: the program's bitmaps are Qt resources of that name.
QPixmap Picture(const char* name) { return ButtonGlyph(QStringLiteral(":/%1.bmp").arg(QString::fromLatin1(name))); }

// Keeps a button's tooltip back while its form shows no hints.
class HintFilter : public QObject {
 public:
  // Starts false, so no tooltip appears until ShowHints(true).
  bool show = false;

 protected:
  // Returning true ends the event here, before the button can open its tooltip; other events go on
  // to it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip && !show) return true;
    return QObject::eventFilter(watched, event);
  }
};

// A windowless control: painted by its owner on a canvas, on the form's background
// (it fills none of its own), and clicked by a left press and release inside it.
class ControlWidget : public QWidget {
 public:
  // Keeps a reference to the control, which must therefore outlive this widget.
  ControlWidget(QWidget* parent, TGraphicControl& control, const ControlValues& values)
      : QWidget(parent), control_(control), font_(values.font) {
    setObjectName(values.name);
    setFont(ResolveFont(values.font));
    setGeometry(ToQRect(values.bounds));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QtPaintCanvas canvas(painter);
    canvas.SetFont(CanvasFont{font_.name, -font_.pixels, kWindowTextColor, 0});
    control_.Paint(canvas);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) pressed_ = true;
  }
  // Qt sends the release to the widget that got the press, even when the mouse has left it, so the
  // position decides whether it is a click. The flag is cleared before Clicked runs and also when
  // the release falls outside, so each press gives one click at most.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) control_.Clicked();
  }

 private:
  TGraphicControl& control_;
  FontSpec font_;
  bool pressed_ = false;
};

QStyle::StandardPixmap PixmapOf(StandardIcon icon) {
  switch (icon) {
    case StandardIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case StandardIcon::Error: return QStyle::SP_MessageBoxCritical;
    case StandardIcon::Information: return QStyle::SP_MessageBoxInformation;
    case StandardIcon::Question: return QStyle::SP_MessageBoxQuestion;
  }
  // Reached only by a value outside the enumeration.
  return QStyle::SP_MessageBoxInformation;
}

}  // namespace

Qt::CursorShape CursorShapeOf(MouseCursor cursor) {
  return cursor == MouseCursor::HandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

QtPaintBoxPeer::QtPaintBoxPeer(TForm& owner, TPaintBox& box, const PaintBoxValues& values)
    : widget_(new QtPaintBox(FormWidget(owner))) {
  widget_->setObjectName(values.name);
  widget_->setGeometry(ToQRect(values.bounds));
  QObject::connect(widget_, &QtPaintBox::clicked, [&box] {
    // The handler is copied before the call, so it may replace or clear OnClick while it runs
    // without destroying the function being executed.
    if (const std::function<void()> handler = box.OnClick) handler();
  });
  QObject::connect(widget_, &QtPaintBox::painted, [&box] {
    if (box.OnPainted) box.OnPainted();
  });
  if (values.fillsForm) FillForm(owner);
}

QtPaintBoxPeer::~QtPaintBoxPeer() { delete widget_.data(); }

// A box that fills its form follows the form's size.
void QtPaintBoxPeer::FillForm(TForm& owner) {
  // The layout installs itself on the form and from then on sets the box's geometry, overriding
  // the bounds given at construction. A widget takes only one layout, so only one box can fill a
  // form this way.
  QWidget* form = FormWidget(owner);
  auto* layout = new QGridLayout(form);
  layout->setObjectName("fill");
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(widget_, 0, 0);
}

int QtPaintBoxPeer::Width() const { return widget_->width(); }
int QtPaintBoxPeer::Height() const { return widget_->height(); }

void QtPaintBoxPeer::SetPainter(Canvas* canvas, std::function<void(bool whole)> draw) {
  widget_->SetPainter(canvas, std::move(draw));
}

void QtPaintBoxPeer::PaintWhole() { widget_->PaintWhole(); }

// The rectangles are merged already (ChangedArea) and do not overlap: they become the
// region as they are, without a region's arithmetic, which allocates.
void QtPaintBoxPeer::PaintChanged(const std::vector<PixelRect>& changed) {
  // The region is rebuilt only when the list differs from the last call's in length, order or any
  // rectangle; rects_ keeps its storage between calls. Right and bottom are exclusive: left 10,
  // top 20, right 30, bottom 50 becomes a QRect at (10, 20), 20 wide and 30 high.
  bool same = rects_.size() == changed.size();
  rects_.resize(changed.size());
  for (std::size_t i = 0; i < changed.size(); ++i) {
    const PixelRect& r = changed[i];
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    same = same && rects_[i] == rect;
    rects_[i] = rect;
  }
  // An empty list gives an empty region, for which the box draws nothing and only updates what
  // Painted() reports.
  if (!same || region_.isEmpty()) region_.setRects(rects_.data(), static_cast<int>(rects_.size()));
  widget_->PaintChanged(region_);
}

bool QtPaintBoxPeer::Painted() const { return widget_->Painted(); }
bool QtPaintBoxPeer::SharesImage() const { return widget_->SharesImage(); }

// A timer is enabled when made, as it has always been.
QtTimerPeer::QtTimerPeer(TForm& owner, TTimer& timer, const TimerValues& values)
    : timer_(new QTimer(FormWidget(owner))) {
  timer_->setObjectName(values.name);
  // Otherwise Qt's default coarse timer stays, which may fire up to 5% of the interval early or
  // late.
  if (values.precise) timer_->setTimerType(Qt::PreciseTimer);
  timer_->setInterval(values.interval);
  // The timer is captured by reference and must live as long as this peer; deleting the QTimer
  // ends the connection.
  QObject::connect(timer_, &QTimer::timeout, [&timer] { timer.Tick(); });
  timer_->start();
}

QtTimerPeer::~QtTimerPeer() { delete timer_.data(); }

// Enabling a timer that runs already does not start its interval anew.
void QtTimerPeer::SetEnabled(bool enabled) {
  if (!enabled) {
    timer_->stop();
  } else if (!timer_->isActive()) {
    // Starting again waits a full interval: a 100 ms timer stopped 60 ms in ticks 100 ms after it
    // is enabled, not 40.
    timer_->start();
  }
}

QtButtonPeer::QtButtonPeer(TForm& owner, TBitBtn& button, const ButtonValues& values)
    : hintFilter_(std::make_unique<HintFilter>()) {
  QWidget* form = FormWidget(owner);
  widget_ = values.keepWhole ? new PictureButton(form) : new QPushButton(form);
  widget_->setObjectName(values.name);
  widget_->setGeometry(ToQRect(values.bounds));
  widget_->setFont(ResolveFont(values.font));
  widget_->setText(ToQt(values.caption));
  // An empty name means no picture, so the pointer itself must not be null; the same holds for the
  // disabled picture.
  if (values.picture[0] != '\0') {
    const QPixmap picture = Picture(values.picture);
    QIcon icon(picture);
    // Without a picture of its own for the disabled state, Qt derives one from the normal picture.
    if (values.disabledPicture[0] != '\0') icon.addPixmap(Picture(values.disabledPicture), QIcon::Disabled);
    widget_->setIcon(icon);
    // The icon size follows the bitmap, since the style's default size could scale a larger one
    // down.
    widget_->setIconSize(picture.size());
  }
  // Return presses the focused button through the form where it asks so: no button
  // then draws as the one Return would press.
  if (QtPeerOf(owner).Values().returnPressesFocused) widget_->setAutoDefault(false);
  widget_->setDefault(values.isDefault);
  widget_->setCursor(CursorShapeOf(values.cursor));
  widget_->setToolTip(ToQt(values.hint));
  widget_->installEventFilter(hintFilter_.get());
  QObject::connect(widget_, &QPushButton::clicked, [&button] { button.Click(); });
}

// The widget is deleted in the body, before the members go, so its event filter still exists while
// it is being destroyed.
QtButtonPeer::~QtButtonPeer() { delete widget_.data(); }

void QtButtonPeer::SetCaption(const std::string& caption) { widget_->setText(ToQt(caption)); }
Rect QtButtonPeer::Bounds() const { return FromQRect(widget_->geometry()); }
void QtButtonPeer::SetBounds(const Rect& bounds) { widget_->setGeometry(ToQRect(bounds)); }
bool QtButtonPeer::Enabled() const { return widget_->isEnabled(); }
void QtButtonPeer::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }
bool QtButtonPeer::Focused() const { return widget_->hasFocus(); }
void QtButtonPeer::SetFocus() { widget_->setFocus(); }
// The cast holds because the constructor puts nothing but a HintFilter there; that type is known
// only in this source, so the member cannot name it.
void QtButtonPeer::ShowHints(bool show) { static_cast<HintFilter*>(hintFilter_.get())->show = show; }

// The peer owns the widget handed to it, be it a control, a label or an image, and deletes it
// here.
QtControlPeer::~QtControlPeer() { delete widget_.data(); }

Rect QtControlPeer::Bounds() const { return FromQRect(widget_->geometry()); }
void QtControlPeer::SetBounds(const Rect& bounds) { widget_->setGeometry(ToQRect(bounds)); }
void QtControlPeer::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }
void QtControlPeer::SetVisible(bool visible) { widget_->setVisible(visible); }
void QtControlPeer::SetCursor(MouseCursor cursor) { widget_->setCursor(CursorShapeOf(cursor)); }
// Only schedules a paint: several calls before the event loop runs again end in one paint, unlike
// the paint box's PaintWhole, which paints before it returns.
void QtControlPeer::Invalidate() { widget_->update(); }

// The cast is to a reference, so a peer of another kind throws std::bad_cast instead of giving a
// null pointer. PaintBoxWidget works the same way.
QPushButton* ButtonWidget(TBitBtn& button) { return dynamic_cast<QtButtonPeer&>(button.Peer()).Widget(); }

QtPaintBox* PaintBoxWidget(TPaintBox& box) { return dynamic_cast<QtPaintBoxPeer&>(box.Peer()).Widget(); }

std::unique_ptr<ControlPeer> QtWidgetset::MakeGraphicControl(TForm& owner, TGraphicControl& control,
                                                             const ControlValues& values) {
  return std::make_unique<QtControlPeer>(new ControlWidget(FormWidget(owner), control, values));
}

std::unique_ptr<ControlPeer> QtWidgetset::MakeLabel(TForm& owner, const char* name, Point topLeft,
                                                    const ReadableText& text) {
  auto* label = new QLabel(FormWidget(owner));
  label->setObjectName(name);
  // Text that looks like markup is shown as it stands; by default QLabel would guess the format
  // and might render it as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setText(ToQt(text));
  label->move(topLeft.x, topLeft.y);
  // Comes after font-dependent text is set, because the label takes its size from its content; the
  // caller gives only the corner.
  label->adjustSize();
  return std::make_unique<QtControlPeer>(label);
}

std::unique_ptr<ControlPeer> QtWidgetset::MakeImage(TForm& owner, const char* name, Point topLeft, StandardIcon icon) {
  QWidget* form = FormWidget(owner);
  auto* image = new QLabel(form);
  image->setObjectName(name);
  // The 32 by 32 is an upper limit: a style with only a smaller icon gives that one, and
  // adjustSize below fits the label to what came.
  image->setPixmap(form->style()->standardIcon(PixmapOf(icon)).pixmap(32, 32));
  image->move(topLeft.x, topLeft.y);
  image->adjustSize();
  return std::make_unique<QtControlPeer>(image);
}
