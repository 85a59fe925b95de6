#pragma once
// The plain message box as Qt shows it (MessageBox.h): Qt's box without an icon, the
// text within the box's own margins, and a title bar of the program's own under Wayland.
#include "text/ReadableText.h"

void QtShowPlainMessage(const ReadableText& text, const ReadableText& title);
