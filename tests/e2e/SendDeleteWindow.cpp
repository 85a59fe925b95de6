// Asks an X window to close the way a window manager does, by sending it the
// WM_DELETE_WINDOW message of the WM_PROTOCOLS it takes part in:
//   send_delete_window WINDOW-ID
// Without a window manager, nothing else closes a window politely.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                            nullptr),
      &std::free);
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: send_delete_window WINDOW-ID\n");
    return 2;
  }
  char* end = nullptr;
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], &end, 0));
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (*end != '\0' || xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "send_delete_window: no display or no window id\n");
    return 1;
  }
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(connection, "WM_PROTOCOLS");
  message.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  // With no event mask the message goes to the client that created the window.
  const xcb_void_cookie_t sent = xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                        reinterpret_cast<const char*>(&message));
  std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(connection, sent), &std::free);
  xcb_disconnect(connection);
  if (error != nullptr || message.type == XCB_ATOM_NONE || message.data.data32[0] == XCB_ATOM_NONE) {
    std::fprintf(stderr, "send_delete_window: not sent to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
