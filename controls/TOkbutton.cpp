#include "controls/TOkbutton.h"

#include <QDialog>

#include "controls/ButtonGlyph.h"

namespace {

// The check mark, and its engraved grey form for the disabled button.
QIcon CheckMark() {
  QIcon icon;
  icon.addPixmap(ButtonGlyph(":/GLYPH_CHECK.bmp"), QIcon::Normal);
  icon.addPixmap(ButtonGlyph(":/GLYPH_CHECK_GREY.bmp"), QIcon::Disabled);
  return icon;
}

}  // namespace

TOkbutton::TOkbutton(QWidget* parent) : QPushButton(parent) {
  resize(kWidth, kHeight);
  const QIcon checkMark = CheckMark();
  QPushButton::setIcon(checkMark);
  setIconSize(checkMark.availableSizes().value(0, QSize(18, 18)));
  setDefault(true);
  setToolTip({});
  setText("&Ok");
  setCursor(Qt::PointingHandCursor);
  // Connected first, so the form's own click handlers run after it.
  connect(this, &QPushButton::clicked, this, &TOkbutton::EndModalDialog);
}

void TOkbutton::EndModalDialog() {
  auto* dialog = qobject_cast<QDialog*>(window());
  if (dialog != nullptr && dialog->isModal()) dialog->done(kModalResult);
}
