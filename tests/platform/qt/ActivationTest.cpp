#include "platform/qt/Activation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QWidget>

namespace {

// The launch token is kept before Qt can take DESKTOP_STARTUP_ID out of the
// environment; an XDG activation token comes first.
TEST(ActivationToken, IsKeptFromTheLaunchEnvironment) {
  const struct {
    const char* xdg;
    const char* startupId;
    const char* kept;
  } cases[] = {
      {nullptr, "launch-1_TIME42", "launch-1_TIME42"},
      {"wayland-token", "launch-1_TIME42", "wayland-token"},
      {"", "launch-2", "launch-2"},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    c.xdg ? ::setenv("XDG_ACTIVATION_TOKEN", c.xdg, 1) : ::unsetenv("XDG_ACTIVATION_TOKEN");
    c.startupId ? ::setenv("DESKTOP_STARTUP_ID", c.startupId, 1) : ::unsetenv("DESKTOP_STARTUP_ID");
    KeepActivationToken();
    ::unsetenv("DESKTOP_STARTUP_ID");  // as Qt's X11 connection does
    EXPECT_EQ(KeptActivationToken(), c.kept);
  }
  ::setenv("XDG_ACTIVATION_TOKEN", "launch", 1);
  ForgetLaunchActivationToken();
  EXPECT_EQ(std::getenv("XDG_ACTIVATION_TOKEN"), nullptr);
}

// A token handed over for raising the window serves that one activation: programs
// started later must not find it in the environment.
TEST(BringWindowToFront, RestoresTheWindowAndLeavesNoTokenBehind) {
  QWidget window;
  window.showMinimized();
  BringWindowToFront(&window, "second-start");
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(std::getenv("XDG_ACTIVATION_TOKEN"), nullptr);
}

}  // namespace
