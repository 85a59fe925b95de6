// The command line as main() received it, the same on every system: its arguments are
// the system's own bytes.
#include <string>
#include <vector>

#include "platform/Folders.h"

namespace {

std::vector<std::string>& StoredParameters() {
  static std::vector<std::string> parameters;
  return parameters;
}

}  // namespace

void SetCommandLine(int argc, char** argv) {
  StoredParameters().clear();
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] != '\0') StoredParameters().emplace_back(argv[i]);
  }
}

std::vector<std::string> CommandLineParameters() { return StoredParameters(); }
