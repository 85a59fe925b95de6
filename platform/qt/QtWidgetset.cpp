/*
 * Makes the Qt peers behind forms, paint boxes, timers and buttons, each a new object owned by the
 * caller, and answers questions about fonts, text and colours. TextExtent and RenderText resolve
 * the font alike, so a rendered picture has the size measured beforehand.
 */
#include "platform/qt/QtWidgetset.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "platform/TextPainter.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtPaintCanvas.h"
#include "platform/qt/QtPeers.h"
#include "platform/qt/QtText.h"

std::unique_ptr<FormPeer> QtWidgetset::MakeForm(TForm& owner, const FormValues& values) {
  return std::make_unique<QtFormPeer>(owner, values);
}

std::unique_ptr<PaintBoxPeer> QtWidgetset::MakePaintBox(TForm& owner, TPaintBox& box, const PaintBoxValues& values) {
  return std::make_unique<QtPaintBoxPeer>(owner, box, values);
}

std::unique_ptr<TimerPeer> QtWidgetset::MakeTimer(TForm& owner, TTimer& timer, const TimerValues& values) {
  return std::make_unique<QtTimerPeer>(owner, timer, values);
}

std::unique_ptr<ButtonPeer> QtWidgetset::MakeButton(TForm& owner, TBitBtn& button, const ButtonValues& values) {
  return std::make_unique<QtButtonPeer>(owner, button, values);
}

std::unique_ptr<PaintCanvas> QtWidgetset::MakeMeasuringCanvas() { return std::make_unique<QtPaintCanvas>(); }

bool QtWidgetset::FontHolds(const std::string& face, char32_t character) { return QtFontHolds(face, character); }

// The width is the text's advance and the height that of the font's line, so an empty text
// measures 0 wide but still a line high.
Size QtWidgetset::TextExtent(const FontSpec& font, const std::string& text) {
  const QFontMetrics metrics(ResolveFont(font));
  return {metrics.horizontalAdvance(ToQt(text)), metrics.height()};
}

// Qt's own text, crisp and fully hinted (ResolveFont), on the ascent's baseline.
void QtWidgetset::RenderText(const FontSpec& font, const std::string& text, Color color, const Color* background,
                             TextPicture& picture) {
  const QFont qtFont = ResolveFont(font);
  const Size size = TextExtent(font, text);
  picture.width = size.width > 0 ? size.width : 0;
  picture.height = size.width > 0 ? std::max(size.height, 0) : 0;
  picture.pixels.assign(std::size_t(picture.width) * std::size_t(picture.height), 0);
  // A text without width ends here as a 0 by 0 picture, since a painter cannot work on an empty
  // image.
  if (picture.width == 0 || picture.height == 0) return;
  const bool opaque = background != nullptr;
  // The image draws straight into picture.pixels without a copy, at 4 bytes a pixel (a row of 30
  // takes 120), so the buffer must have its final size by now and stay in place until the painter
  // is done.
  QImage image(reinterpret_cast<uchar*>(picture.pixels.data()), picture.width, picture.height,
               qsizetype{picture.width} * 4, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  image.fill(opaque ? ResolveColor(*background) : QColor(Qt::transparent));
  QPainter painter(&image);
  painter.setFont(qtFont);
  painter.setPen(ResolveColor(color));
  painter.drawText(0, QFontMetrics(qtFont).ascent(), ToQt(text));
}

Color QtWidgetset::SystemColor(Color systemColor) { return ColorValue(ResolveColor(systemColor)); }

// The type is ignored, as Qt offers a single beep.
void QtWidgetset::Beep(unsigned) { QApplication::beep(); }

void QtWidgetset::ShowPlainMessage(const ReadableText& text, const ReadableText& title) {
  QtShowPlainMessage(text, title);
}

// The `:/` path names a resource built into the program, not a file on disk.
TIcon QtWidgetset::ApplicationIcon() { return TIcon(std::make_shared<const TIcon::Data>(TIcon::Data{QIcon(":/MAINICON.ico")})); }
