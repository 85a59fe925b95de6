#pragma once
// The boundary between the program's Windows-1252 texts and Qt's QString.
#include <QString>
#include <string>

#include "text/ReadableText.h"

QString ToQt(const std::string& text);
QString ToQt(const char* text);
// A text a person reads; bytes of a name that are no UTF-8 show as U+FFFD.
QString ToQt(const ReadableText& text);
// Characters that Windows-1252 cannot hold become "?".
std::string FromQt(const QString& text);
