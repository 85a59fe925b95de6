#pragma once
// Colour values: 0x00BBGGRR as it is, 0x80000000 + n for system colour n, which each
// widgetset resolves to the current colour of the system's scheme.
#include "text/TextHelpers.h"

constexpr Color kWindowTextColor = 0x80000008;
constexpr Color kButtonFaceColor = 0x8000000F;
constexpr Color kButtonShadowColor = 0x80000010;
constexpr Color kButtonHighlightColor = 0x80000014;

// The colour shown for a value: a system colour resolved, else the value itself.
Color ResolvedColor(Color color);
