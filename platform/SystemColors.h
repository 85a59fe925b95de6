#pragma once
// Turns colour values into real colours: 0x00BBGGRR as it is, 0x80000000 + n as the
// current palette's colour for system colour n.
#include <QColor>

#include "text/TextHelpers.h"

constexpr Color kWindowTextColor = 0x80000008;
constexpr Color kButtonFaceColor = 0x8000000F;
constexpr Color kButtonShadowColor = 0x80000010;
constexpr Color kButtonHighlightColor = 0x80000014;

QColor ResolveColor(Color color);
// A real colour as a 0x00BBGGRR value.
Color ColorValue(const QColor& color);
