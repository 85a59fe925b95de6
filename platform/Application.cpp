#include "platform/Application.h"

#include "platform/Folders.h"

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
