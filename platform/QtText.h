#pragma once
// The boundary between the program's Windows-1252 texts and Qt's QString.
#include <QString>
#include <string>

QString ToQt(const std::string& text);
// Characters that Windows-1252 cannot hold become "?".
std::string FromQt(const QString& text);
