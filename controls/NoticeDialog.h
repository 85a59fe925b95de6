#pragma once
// The notice: a text in the shadow label above the OK button, in a small modal window
// titled with the program's title and sized to the text. Enter, Escape, the button
// and the close box close it.
#include <optional>
#include <string>

#include "platform/Geometry.h"

// The label's font, in pixels.
constexpr int kNoticeFontPixels = 11;

// Shows the text (Windows-1252, with markup) and returns once the notice is closed.
// A text wider than half the primary screen is wrapped at blanks to that width;
// without a screen nothing is too wide.
void ShowNotice(const std::string& text);
