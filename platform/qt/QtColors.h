#pragma once
// The program's colour values as Qt's colours: system colours from the palette.
#include <QColor>

#include "platform/SystemColors.h"

// The colour a value stands for: a system colour (0x80000000 + n) looked up in the
// application's palette, else the 0x00BBGGRR value itself.
QColor ResolveColor(Color color);
// The 0x00BBGGRR value of a Qt colour.
Color ColorValue(const QColor& color);
