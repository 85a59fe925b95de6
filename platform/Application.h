#pragma once
// What the program keeps about its application object beyond Qt's own: the title
// that plain message boxes carry. Qt's display name is deliberately left unset,
// because on X11 Qt would append it to every window title.
#include <string>

#include "text/ReadableText.h"

// The program's own title (Windows-1252).
void SetApplicationTitle(const std::string& title);
// The title set last; before that, the default title made from the executable's name.
ReadableText ApplicationTitle();
// The executable's file name (the system's bytes) up to its first ".", every letter
// after the first in lower case: "FLIMMERBOX.bin" gives "Flimmerbox", and a name in
// another script keeps its script: "ФЛИМ" gives "Флим".
ReadableText DefaultApplicationTitle(const std::string& executableFileName);

// Whether Qt talks to a Wayland compositor: it places every window and keeps the place to
// itself, and Qt draws the title bars.
bool OnWayland();

// Called once the program has done everything it does at its end, with the exit code.
// Under Wayland the process ends right here: Qt's Wayland connection can deadlock while
// the application object takes it down (its event thread waits for a read that never
// comes), and the compositor cleans up after a client that is gone. Elsewhere it
// returns, and the application object is taken down as usual.
void EndBeforeWaylandTeardown(int exitCode);
