#include "platform/MessageBox.h"

#include "platform/Application.h"
#include "platform/Widgetset.h"

void ShowPlainMessage(const ReadableText& text) { CurrentWidgetset().ShowPlainMessage(text, ApplicationTitle()); }
