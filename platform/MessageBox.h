#pragma once
// The platform's plain message box: the text, an OK button, and the application's
// title as caption.
#include <string>

void ShowPlainMessage(const std::string& text);
