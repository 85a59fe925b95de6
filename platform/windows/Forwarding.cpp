// The layer's forwarding of beeps, the plain message box and the application title to
// the widgetset in use, as the Windows build needs it until the shared forwarding
// without Qt is in platform/ for every build.
#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/Widgetset.h"

namespace {

std::function<void(unsigned)>& Observer() {
  static std::function<void(unsigned)> observer;
  return observer;
}

std::string& Title() {
  static std::string title;
  return title;
}

}  // namespace

// The executable's file name as UTF-8 (Win32Application.cpp).
std::string ExecutableFileNameUtf8();

void MessageBeep(unsigned type) {
  if (Observer()) Observer()(type);
  CurrentWidgetset().Beep(type);
}

void SetBeepObserver(std::function<void(unsigned)> observer) { Observer() = std::move(observer); }

void ShowPlainMessage(const ReadableText& text) { CurrentWidgetset().ShowPlainMessage(text, ApplicationTitle()); }

void SetApplicationTitle(const std::string& title) { Title() = title; }

ReadableText ApplicationTitle() { return Title().empty() ? DefaultApplicationTitle(ExecutableFileNameUtf8()) : ReadableText(Title()); }

// Here only the letters that German lower-cases follow the first in lower case.
ReadableText DefaultApplicationTitle(const std::string& executableFileName) {
  const std::string name = executableFileName.substr(0, executableFileName.find('.'));
  if (name.empty()) return {};
  std::size_t first = 1;
  while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xC0) == 0x80) ++first;
  return SystemName(name.substr(0, first)) + SystemName(name.substr(first)).LowerCaseGerman();
}
