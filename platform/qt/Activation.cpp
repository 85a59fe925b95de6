/*
 * Carries an activation token from the environment to the window system. KeepActivationToken
 * stores the launch token in one process-wide string, from which KeptActivationToken hands out
 * copies. BringWindowToFront works with the token it is given instead: under X11 it writes the
 * token to the window and broadcasts the end of the launch, elsewhere it lends it to Qt through
 * the environment for the length of one activation.
 */
#include "platform/qt/Activation.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/qt/Xcb.h"

namespace {

std::string& KeptToken() {
  static std::string token;
  return token;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // The 0 asks the server to create the atom if it does not exist yet. Each call waits for its
  // reply, and a failed one gives XCB_ATOM_NONE.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A message of the startup-notification protocol: NUL-terminated, sent to the root
// window in pieces of 20 bytes, the first as _NET_STARTUP_INFO_BEGIN.
void SendStartupMessage(xcb_connection_t* connection, xcb_window_t from, const std::string& message) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
  // The terminator is sent too and counts towards the pieces: 40 characters make 41 bytes, sent as
  // 20, 20 and 1.
  const std::string bytes = message + '\0';
  for (std::size_t at = 0; at < bytes.size(); at += 20) {
    // Zeroed for each piece, so the unused tail of the last one holds zeros.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = from;
    event.type = at == 0 ? begin : more;
    std::memcpy(event.data.data8, bytes.data() + at, std::min<std::size_t>(20, bytes.size() - at));
    // Sent to the root window, it reaches the clients that selected property changes there.
    xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
  }
}

// The window belongs to the launch with this startup id now: mark it so, and tell
// the launcher that the launch is done.
void TakeOverStartupId(QWidget* window, const std::string& startupId) {
  xcb_connection_t* connection = QtX11Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_STARTUP_ID"),
                      Atom(connection, "UTF8_STRING"), 8, static_cast<std::uint32_t>(startupId.size()),
                      startupId.data());
  std::string quoted;
  for (const char c : startupId) {
    // The id stands in quotes in the message, so a quote or backslash within it needs a backslash
    // before it: a"b becomes a\"b.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  SendStartupMessage(connection, id, "remove: ID=\"" + quoted + "\"");
  // xcb only queues requests; without the flush the messages could wait in its buffer.
  xcb_flush(connection);
}

}  // namespace

void KeepActivationToken() {
  // A repeated call must not leave an earlier token behind when neither variable is set.
  KeptToken().clear();
  for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') {
      KeptToken() = value;
      return;
    }
  }
}

std::string KeptActivationToken() { return KeptToken(); }

void ForgetLaunchActivationToken() { qunsetenv("XDG_ACTIVATION_TOKEN"); }

void BringWindowToFront(QWidget* window, const std::string& token) {
  if (window->isMinimized()) window->showNormal();
  window->raise();
  const bool x11 = QGuiApplication::platformName() == "xcb";
  if (!token.empty() && x11) TakeOverStartupId(window, token);
  // Must be in the environment before activateWindow is called below.
  if (!token.empty() && !x11) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
  window->activateWindow();
  // Runs without a token as well, so a variable left from the launch goes too.
  qunsetenv("XDG_ACTIVATION_TOKEN");
}
