#pragma once
// How the program's entry ties the main window to the closing dialog and to the end
// of the message loop.
#include <memory>

#include "illusion/Flimmerbox_.h"
#include "illusion/endeform_.h"

// The closing dialog, hidden until the main window closes, and its fonts are not
// needed for the first frame: made from the message loop once that frame is painted,
// or at closing if the window closes before. closingDialog keeps it.
void MakeClosingDialogLater(Tmainform& form, std::unique_ptr<Tendeform>& closingDialog);

// Closing the main window ends the program once its close handler, with the closing
// dialog, is done. A request that comes while the dialog is open changes nothing.
void EndWithTheMainWindow(Tmainform& form);
