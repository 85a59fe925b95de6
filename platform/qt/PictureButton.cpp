/*
 * Paints a push button in two steps: the style draws an empty button, then the picture and caption
 * go over it where Arrange puts them. Arrange works out the layout from the current face, icon,
 * text and font on each call and stores nothing, so a caller asking for it sees what the next
 * paint will use.
 */
#include "platform/qt/PictureButton.h"

#include <QFontMetrics>
#include <QIcon>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace {

// Measuring, shortening and drawing share this flag, so the & before a shortcut letter takes no
// width in any of them.
constexpr int kTextFlags = Qt::TextShowMnemonic;

int TextWidth(const QFont& font, const QString& text) {
  return text.isEmpty() ? 0 : QFontMetrics(font).size(kTextFlags, text).width();
}

// Works on a copy, so the button's own font keeps its spacing.
QFont Tighter(QFont font) {
  font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
  return font;
}

}  // namespace

// The button's inside, within its frame, less the padding.
QRect PictureButton::Face() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  return contents.adjusted(kPadding, 0, -kPadding, 0);
}

PictureButton::Layout PictureButton::Arrange() const {
  const QRect face = Face();
  const QSize picture = icon().isNull() ? QSize() : iconSize();
  const int gap = picture.isEmpty() || text().isEmpty() ? 0 : kGap;
  // With a face 60 wide, a picture 16 wide and the gap of 2, the room is 42; a caption of 30 then
  // leaves 12 over, so the picture starts 6 in and the caption 24 in.
  const int room = std::max(0, face.width() - picture.width() - gap);
  Layout layout{{}, {}, text(), font()};
  if (TextWidth(layout.font, layout.text) > room) layout.font = Tighter(layout.font);
  if (TextWidth(layout.font, layout.text) > room) {
    layout.text = QFontMetrics(layout.font).elidedText(layout.text, Qt::ElideRight, room, kTextFlags);
  }
  const int captionWidth = TextWidth(layout.font, layout.text);
  const int left = face.left() + std::max(0, (face.width() - picture.width() - gap - captionWidth) / 2);
  layout.picture = QRect(QPoint(left, face.top() + (face.height() - picture.height()) / 2), picture);
  layout.caption = QRect(left + picture.width() + gap, face.top(), captionWidth, face.height());
  return layout;
}

void PictureButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Without text and icon the style draws only the button itself; otherwise both would appear
  // twice.
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButton, option);

  const Layout layout = Arrange();
  if (!layout.picture.isEmpty()) {
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    painter.drawPixmap(layout.picture, icon().pixmap(layout.picture.size(), devicePixelRatio(), mode));
  }
  painter.setFont(layout.font);
  style()->drawItemText(&painter, layout.caption, kTextFlags | Qt::TextDontClip | Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                        layout.text, QPalette::ButtonText);
}
