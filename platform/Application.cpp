#include "platform/Application.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/QtText.h"
#include "text/TextHelpers.h"

namespace {
std::string applicationTitle;
bool titleSet = false;
}  // namespace

void SetApplicationTitle(const std::string& title) {
  applicationTitle = title;
  titleSet = true;
}

std::string ApplicationTitle() {
  if (titleSet) return applicationTitle;
  return DefaultApplicationTitle(FromQt(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

std::string DefaultApplicationTitle(const std::string& executableFileName) {
  const std::string name = executableFileName.substr(0, executableFileName.find('.'));
  if (name.empty()) return name;
  return name.substr(0, 1) + LowerGerman(name.substr(1));
}
