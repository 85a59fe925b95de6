// The Windows services' tests; started with a helper's first argument, the program
// does that helper's work instead.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/platform/windows/WindowsTestSupport.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--hold-mutex") == 0) return HoldMutexUntilAsked(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--show-windows") == 0) return ShowWindowsUntilAsked(argv[2]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
