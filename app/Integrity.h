#pragma once
// Two texts that the program keeps in protected form inside its own file, each with a
// check value. A copy of the program in which either was altered is not run.
// True when the text of stage 1 or 2 is intact.
bool ProtectedTextIntact(int stage);
