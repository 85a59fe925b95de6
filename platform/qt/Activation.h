#pragma once
// Activation tokens: the launcher hands a program a token (XDG_ACTIVATION_TOKEN on
// Wayland, DESKTOP_STARTUP_ID on X11) that lets its window come to the front and ends
// the launch feedback. A second start passes its own token on to the running instance,
// which raises its window with it.
#include <string>

#include "platform/Application.h"

class QWidget;

// Keeps the launch token before the application object exists: Qt takes
// DESKTOP_STARTUP_ID out of the environment when it connects to the X server.
void KeepActivationToken();
// KeptActivationToken (Application.h): XDG_ACTIVATION_TOKEN before DESKTOP_STARTUP_ID.
// ForgetLaunchActivationToken (Application.h) takes XDG_ACTIVATION_TOKEN out.

// Brings the window to the front (restoring it when minimised) with another start's
// token: on X11 the window is marked with it as startup id and that start's launch
// feedback ended; elsewhere it is the XDG activation token of this one activation and
// leaves the environment again right after.
void BringWindowToFront(QWidget* window, const std::string& token);
