/*
 * Forwards requests for fonts, colours, icons and measuring canvases to one widgetset, looked up
 * afresh on each call, so a switch takes effect at once.
 */
#include "platform/Widgetset.h"

#include "platform/Beep.h"
#include "platform/Icon.h"
#include "platform/MessageBox.h"
#include "platform/PaintCanvas.h"
#include "platform/SystemColors.h"

namespace {
// Not owned: an installed widgetset must stay alive until UseWidgetset replaces it.
Widgetset* installed = nullptr;
}  // namespace

Widgetset& CurrentWidgetset() { return installed != nullptr ? *installed : BuiltInWidgetset(); }

void UseWidgetset(Widgetset* widgetset) { installed = widgetset; }

std::unique_ptr<PaintCanvas> MakeMeasuringCanvas() { return CurrentWidgetset().MakeMeasuringCanvas(); }

bool SystemFontHolds(const std::string& face, char32_t character) {
  return CurrentWidgetset().FontHolds(face, character);
}

Color ResolvedColor(Color color) {
  // The whole top byte decides: 0x80000005 is looked up, while 0xFF102030 merely loses its top
  // byte and gives 0x102030.
  if ((color & 0xFF000000u) == 0x80000000u) return CurrentWidgetset().SystemColor(color);
  return color & 0xFFFFFFu;
}

TIcon ApplicationIcon() { return CurrentWidgetset().ApplicationIcon(); }
