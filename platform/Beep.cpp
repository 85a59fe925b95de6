#include "platform/Beep.h"

#include "platform/Widgetset.h"

namespace {
std::function<void(unsigned)>& Observer() {
  static std::function<void(unsigned)> observer;
  return observer;
}
}  // namespace

void MessageBeep(unsigned type) {
  if (Observer()) Observer()(type);
  CurrentWidgetset().Beep(type);
}

void SetBeepObserver(std::function<void(unsigned)> observer) { Observer() = std::move(observer); }
