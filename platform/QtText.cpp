#include "platform/QtText.h"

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
