// Runs the Qt-dependent tests inside a QApplication on Qt's offscreen platform,
// unless the caller chose another platform. Home, configuration and runtime folders
// point into a fresh temporary folder, so nothing here touches the real user's files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  char pattern[] = "/tmp/flimmerbox-tests-XXXXXX";
  const std::string root = ::mkdtemp(pattern);
  for (const char* folder : {"/home", "/config", "/runtime"}) ::mkdir((root + folder).c_str(), 0700);
  ::setenv("HOME", (root + "/home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
  int status;
  {
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return status;
}
