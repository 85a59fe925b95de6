#pragma once
// The platform's plain message box, modal: the text, an OK button, and the
// application's title as caption. It has no icon, and the text keeps the box's own
// margins, the same on the left and the right.
#include "text/ReadableText.h"

void ShowPlainMessage(const ReadableText& text);
