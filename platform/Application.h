#pragma once
// What the program keeps about its application object beyond Qt's own: the title
// that plain message boxes carry. Qt's display name is deliberately left unset,
// because on X11 Qt would append it to every window title.
#include <string>

void SetApplicationTitle(const std::string& title);
// The title set last; before that, the default title made from the executable's name.
std::string ApplicationTitle();
// The executable's file name up to its first ".", every letter after the first in
// lower case: "FLIMMERBOX.bin" gives "Flimmerbox".
std::string DefaultApplicationTitle(const std::string& executableFileName);
