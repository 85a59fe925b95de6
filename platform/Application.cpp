#include "platform/Application.h"

#include "platform/Folders.h"
#include "platform/Widgetset.h"

namespace {
std::string applicationTitle;
bool titleSet = false;
}  // namespace

void SetApplicationTitle(const std::string& title) {
  applicationTitle = title;
  titleSet = true;
}

ReadableText ApplicationTitle() {
  if (titleSet) return applicationTitle;
  return DefaultApplicationTitle(ExecutableFileName());
}

ReadableText DefaultApplicationTitle(const std::string& executableFileName) {
  return CurrentWidgetset().DefaultApplicationTitle(executableFileName);
}

void TerminateApplication(int exitCode) { CurrentWidgetset().TerminateApplication(exitCode); }

void CallSoon(std::function<void()> fn) { CurrentWidgetset().CallSoon(std::move(fn)); }
