#include "platform/Application.h"

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>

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
  const std::string executable = ExecutablePath();
  return DefaultApplicationTitle(executable.substr(executable.rfind('/') + 1));
}

ReadableText DefaultApplicationTitle(const std::string& executableFileName) {
  const QString name = QString::fromStdString(executableFileName.substr(0, executableFileName.find('.')));
  const qsizetype first = name.isEmpty() ? 0 : (name[0].isHighSurrogate() ? 2 : 1);
  return ReadableText::FromUtf8((name.left(first) + name.mid(first).toLower()).toStdString());
}

bool OnWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

void EndBeforeWaylandTeardown(int exitCode) {
  if (!OnWayland()) return;
  std::fflush(nullptr);
  std::_Exit(exitCode);
}
