/*
 * Gives a dialog a title bar drawn by the program, with caption, dragging and a close box. The
 * constructor makes the dialog frameless and filters its events. The first Show makes room for the
 * bar, by wider layout margins or by moving the controls into a client area; each Resize fits the
 * bar and that area again. Painting and both mouse handlers share CloseBox, so the box is hit
 * where it is drawn.
 */
#include "platform/qt/OwnTitleBar.h"

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <vector>

#include "platform/qt/QtApplication.h"
#include "platform/qt/QtText.h"

namespace {

constexpr int kCloseBoxSize = 16;
// Centres the close box in the bar's height; the same distance keeps it off the right edge.
constexpr int kInset = (OwnTitleBar::kHeight - kCloseBoxSize) / 2;
constexpr int kCaptionPixels = 11;

}  // namespace

bool OwnTitleBar::Wanted() { return OnWayland(); }

OwnTitleBar::OwnTitleBar(QWidget* dialog)
    : QWidget(dialog), dialog_(dialog), captionFont_(ResolveFont("MS Sans Serif", kCaptionPixels)) {
  captionFont_.setBold(true);
  setObjectName("ownTitleBar");
  // The title bar's hints would take the frameless one away again.
  dialog->setWindowFlags((dialog->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint |
                         Qt::MSWindowsFixedSizeDialogHint);
  // Controls may still be added after this constructor, as they are gathered only when the dialog
  // is shown.
  dialog->installEventFilter(this);
  Arrange();
}

// Answers the dialog itself until the first Show, and for good when a layout places the controls.
QWidget* OwnTitleBar::Client() const { return client_ != nullptr ? client_ : dialog_; }

QRect OwnTitleBar::CloseBox() const { return {width() - kInset - kCloseBoxSize, kInset, kCloseBoxSize, kCloseBoxSize}; }

bool OwnTitleBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dialog_) {
    switch (event->type()) {
      case QEvent::Show: TakeControls(); break;
      case QEvent::Resize: Arrange(); break;
      case QEvent::WindowTitleChange: update(); break;
      default: break;
    }
  }
  // The events are only observed; the dialog still handles them itself.
  return false;
}

// Every control the dialog has by now goes into the client area, where its position
// counts from the client area's corner as it did from the dialog's. A dialog whose
// layout places its controls keeps it, and the layout leaves the bar's rows free.
void OwnTitleBar::TakeControls() {
  // Show comes again each time the dialog is reopened, and a second pass would widen the margins
  // once more or wrap the client area in another.
  if (controlsTaken_) return;
  controlsTaken_ = true;
  if (QLayout* layout = dialog_->layout()) {
    layout->setContentsMargins(layout->contentsMargins() + Frame());
    raise();
    return;
  }
  // Gathered before the client area exists, so that it is not among them. The bar itself and child
  // windows stay with the dialog.
  std::vector<QWidget*> controls;
  for (QWidget* child : dialog_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child != this && !child->isWindow()) controls.push_back(child);
  }
  client_ = new QWidget(dialog_);
  client_->setObjectName("clientArea");
  for (QWidget* control : controls) {
    // setParent hides a widget, so its state is read before the move and restored after it.
    const bool hidden = control->isHidden();
    control->setParent(client_);
    control->setVisible(!hidden);
  }
  // The new client area has no proper geometry until this call.
  Arrange();
  client_->show();
  raise();
}

void OwnTitleBar::Arrange() {
  setGeometry(0, 0, dialog_->width(), kHeight);
  if (client_ != nullptr) client_->setGeometry(dialog_->rect().marginsRemoved(Frame()));
}

void OwnTitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The Active colours are named outright, so the bar looks the same when the dialog loses focus.
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.color(QPalette::Active, QPalette::Highlight));
  painter.setPen(colours.color(QPalette::Active, QPalette::HighlightedText));
  painter.setFont(captionFont_);
  // Starts at kInset + 2 and ends kInset short of the close box; a longer title is cut with an
  // ellipsis.
  const QRect caption(kInset + 2, 0, CloseBox().left() - 2 * kInset - 2, kHeight);
  painter.drawText(caption, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(dialog_->windowTitle(), Qt::ElideRight, caption.width()));
  // The close box: a button face with a cross.
  const QRect box = CloseBox();
  painter.fillRect(box, colours.color(QPalette::Button));
  painter.setPen(colours.color(QPalette::ButtonText));
  // An outline is drawn one pixel beyond its rectangle's width and height, hence the -1 to stay
  // inside the box.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  // In the 16-pixel box the cross runs from pixel 4 to pixel 10 both ways.
  const QRect cross = box.adjusted(4, 4, -5, -5);
  painter.drawLine(cross.topLeft(), cross.bottomRight());
  painter.drawLine(cross.topRight(), cross.bottomLeft());
}

void OwnTitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  closePressed_ = CloseBox().contains(event->position().toPoint());
  // The window system carries out the move from here on. There is no window handle before the
  // native window exists.
  if (!closePressed_ && dialog_->windowHandle() != nullptr) dialog_->windowHandle()->startSystemMove();
}

void OwnTitleBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !closePressed_) return;
  closePressed_ = false;
  // Closes only when press and release both fall in the box, so dragging off it cancels.
  if (CloseBox().contains(event->position().toPoint())) dialog_->close();
}
