#pragma once
// Stores and restores a top-level window's outer position, and its outer size when it
// can be maximised, in the program's settings file, section "Fenster" + the window's
// object name. Both hand the open settings file to the caller, who releases it.
// A stored place is restored as it stands, unless it would leave the window's title bar
// out of reach on every screen: then the window opens within reach
// (TForm::PlaceWithinReach). A stored size is held within what the window system lets
// a user drag a window to (BoundedOuterSize).
// Where the window system tells no program its windows' positions (Wayland), only the
// size is stored; the stored position is left as it stands in the file.
#include <memory>

#include "settings/Tinifile2.h"

#include "platform/Geometry.h"
#include "platform/WindowRules.h"

class TForm;

std::unique_ptr<Tinifile2> LoadWindowPlacement(TForm& window);
std::unique_ptr<Tinifile2> SaveWindowPlacement(TForm& window);

// The bounds on a stored size, kMinimumTrackSize, kTrackingMargin and BoundedOuterSize,
// are the window rules' (platform/WindowRules.h).

// SavePath + ProgramName + ".ini".
std::string SettingsFilePath();
