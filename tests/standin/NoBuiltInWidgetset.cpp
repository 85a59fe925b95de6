// The stand-in tests link no widgetset of a window system: a test that forgot to
// install the stand-in fails here instead of opening windows.
#include <stdexcept>

#include "platform/Widgetset.h"

Widgetset& BuiltInWidgetset() { throw std::logic_error("no widgetset installed: use StandInScope"); }
