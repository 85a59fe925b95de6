#include "platform/qt/QtText.h"

#include <QFontDatabase>
#include <QList>

#include "text/Cp1252.h"

QString ToQt(const std::string& text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (unsigned char byte : text) out += QChar(static_cast<char16_t>(Cp1252ToUnicode(byte)));
  return out;
}

QString ToQt(const char* text) { return ToQt(std::string(text)); }

QString ToQt(const ReadableText& text) { return QString::fromStdString(text.Utf8()); }

std::string FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (const uint cp : text.toUcs4()) {
    const int byte = UnicodeToCp1252(cp);
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

namespace {

bool Installed(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

// The dialogs have fixed sizes made for the narrow classic dialog font; where it is
// missing, a condensed sans keeps their texts inside them.
QString FamilyFor(const QString& face) {
  if (Installed(face)) return face;
  const QString condensed = QStringLiteral("DejaVu Sans Condensed");
  if (face.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0 && Installed(condensed)) return condensed;
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

QFont ResolveFont(const std::string& face, int pixelHeight) {
  QFont font(FamilyFor(ToQt(face)));
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
  // Crisp pixels, as the small bitmap fonts of the program's dialogs have always looked.
  font.setStyleStrategy(QFont::NoAntialias);
  // Whole-pixel advances with letters fitted to them. Left to itself, Qt hints crisp
  // text only vertically and keeps the outline's fractional advances; every letter
  // then lands on the pixel nearest its exact place, and at 11 and 13 pixels the gaps
  // inside a word differ by a pixel ("n icht").
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QFont ResolveFont(const FontSpec& font) { return ResolveFont(font.name, font.pixels); }
