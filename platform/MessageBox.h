#pragma once
// The platform's plain message box: the text, an OK button, and the application's
// title as caption.
#include "text/ReadableText.h"

void ShowPlainMessage(const ReadableText& text);
