#pragma once
// What the program keeps about its application object beyond Qt's own: the title
// that plain message boxes carry. Qt's display name is deliberately left unset,
// because on X11 Qt would append it to every window title.
#include <string>

void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();
