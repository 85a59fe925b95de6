#include "platform/qt/QtMessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>

#include "platform/Application.h"
#include "platform/qt/OwnTitleBar.h"
#include "platform/qt/QtText.h"

namespace {

// Qt's box keeps a column for an icon, and a gap beside it, even when it shows none.
// Without an icon the text spans the box as the button row does, within the box's own
// margins, the same on both sides.
void DropIconColumn(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  if (grid == nullptr || label == nullptr) return;
  for (int i = grid->count() - 1; i >= 0; --i) {
    if (grid->itemAt(i)->spacerItem() != nullptr) delete grid->takeAt(i);
  }
  grid->removeWidget(label);
  grid->addWidget(label, 0, 0, 1, grid->columnCount());
}

}  // namespace

void QtShowPlainMessage(const ReadableText& text, const ReadableText& title) {
  QMessageBox box(QMessageBox::NoIcon, ToQt(title), ToQt(text), QMessageBox::Ok);
  box.setObjectName("plainMessage");
  DropIconColumn(box);
  // A box of fixed size, which Qt's title bar under Wayland would offer to maximise.
  if (OwnTitleBar::Wanted()) new OwnTitleBar(&box);
  box.exec();
}
