#pragma once
// The boundary between the program's Windows-1252 texts and Qt's QString, and the
// program's fonts as Qt fonts.
#include <QFont>
#include <QString>
#include <string>

#include "platform/Form.h"
#include "text/ReadableText.h"

QString ToQt(const std::string& text);
QString ToQt(const char* text);
// A text a person reads; bytes of a name that are no UTF-8 show as U+FFFD.
QString ToQt(const ReadableText& text);
// Characters that Windows-1252 cannot hold become "?".
std::string FromQt(const QString& text);

// The font of that face at a height in pixels (of the characters, without the leading),
// drawn crisp and fitted to whole pixels as the program's dialogs have always looked.
QFont ResolveFont(const std::string& face, int pixelHeight);
QFont ResolveFont(const FontSpec& font);
