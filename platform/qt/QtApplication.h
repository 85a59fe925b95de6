#pragma once
// What the Qt widgetset itself asks of the application.

// Whether the program runs as a Wayland client.
bool OnWayland();
// Ends the process right here under Wayland, where Qt's teardown could hang; returns
// elsewhere.
void EndBeforeWaylandTeardown(int exitCode);
