// The executable's built-in widgetset is the Qt one. This file is compiled into each
// executable that links flimmer_platform, so that the layer, which every library of
// the program links, finds it whatever the order of the libraries.
#include "platform/qt/QtWidgetset.h"

Widgetset& BuiltInWidgetset() {
  static QtWidgetset widgetset;
  return widgetset;
}
