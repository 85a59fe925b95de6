#include "app/ProgramIdentity.h"

#include "app/ProgramEnvironment.h"
#include "app/ProgramGlobals.h"
#include "platform/Application.h"
#include "platform/Icon.h"
#include "text/TextHelpers.h"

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
  ProgramName = kProgramName;
  ProgramTitle = kProgramName;
  ProgramVersion = kProgramVersion;
  InitProgramEnvironment(true);
  ProgramTitle += VersionSuffix(ProgramVersion);
  AppIcon = ApplicationIcon();
  SetApplicationTitle(ProgramTitle);
}

void DoneProgramIdentity() {
  if (++identityGuard != 0) return;
  DoneProgramEnvironment();
}
