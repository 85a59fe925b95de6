#include "app/ProgramIdentity.h"

#include <QApplication>

#include "app/ProgramGlobals.h"
#include "platform/Application.h"
#include "text/TextHelpers.h"

std::string ProgramName;
std::string ProgramTitle;
std::int32_t ProgramVersion = 0;
QIcon AppIcon;

namespace {
// Counts down from 0 when the start-up runs and back up when the shutdown runs, so
// each runs once, and the shutdown only after the start-up has begun.
int identityGuard = 0;
}  // namespace

std::string VersionSuffix(std::int32_t version) {
  return " " + IntToText(version / 100) + "." + IntToText(version % 100);
}

void InitProgramIdentity() {
  if (identityGuard-- != 0) return;
  ProgramName = "Flimmerbox";
  ProgramTitle = "Flimmerbox";
  ProgramVersion = 101;
  ProgramTitle += VersionSuffix(ProgramVersion);
  AppIcon = QApplication::windowIcon();
  SetApplicationTitle(ProgramTitle);
}

void DoneProgramIdentity() {
  if (++identityGuard != 0) return;
}
