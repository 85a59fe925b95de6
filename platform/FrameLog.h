#pragma once
// For measuring the frame rate from outside: when FLIMMERBOX_FRAME_LOG names a file,
// every frame shown on the screen appends one line with a monotonic time stamp in
// microseconds (on Windows from the performance counter). Unset, it costs one test of a
// flag per frame.
void LogShownFrame();
