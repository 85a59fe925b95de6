#pragma once
// What our X11 code shares: Qt's connection to the X server, and replies that free
// themselves.
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

// Qt's connection to the X server; nullptr where Qt has none (other platforms).
xcb_connection_t* QtX11Connection();

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;
