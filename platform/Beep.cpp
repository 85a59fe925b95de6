#include "platform/Beep.h"

#include <QApplication>

namespace {
std::function<void(unsigned)>& Observer() {
  static std::function<void(unsigned)> observer;
  return observer;
}
}  // namespace

void MessageBeep(unsigned type) {
  if (Observer()) Observer()(type);
  QApplication::beep();
}

void SetBeepObserver(std::function<void(unsigned)> observer) { Observer() = std::move(observer); }
