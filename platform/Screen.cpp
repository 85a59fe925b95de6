#include "platform/Screen.h"

#include "platform/Widgetset.h"

std::optional<Size> PrimaryScreenSize() { return CurrentWidgetset().PrimaryScreenSize(); }

std::optional<ScreenMode> PrimaryScreenMode() { return CurrentWidgetset().PrimaryScreenMode(); }

Size VirtualScreenSize() { return CurrentWidgetset().VirtualScreenSize(); }

bool WindowPositionsKnown() { return CurrentWidgetset().WindowPositionsKnown(); }
