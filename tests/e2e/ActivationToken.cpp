// Asks the Wayland compositor for an activation token, as a launcher does before it
// starts a program, and prints it. Exit status 2 when the compositor offers no
// activation (xdg-activation-v1), 1 when it cannot be reached or gives no token.
//   activation_token [APP_ID]
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "xdg-activation-v1-client-protocol.h"

namespace {

struct Session {
  xdg_activation_v1* activation = nullptr;
  std::string token;
  bool done = false;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  if (std::strcmp(interface, xdg_activation_v1_interface.name) != 0) return;
  static_cast<Session*>(data)->activation =
      static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

void TokenDone(void* data, xdg_activation_token_v1*, const char* token) {
  auto* session = static_cast<Session*>(data);
  session->token = token;
  session->done = true;
}

const wl_registry_listener kRegistryListener{Global, GlobalRemoved};
const xdg_activation_token_v1_listener kTokenListener{TokenDone};

}  // namespace

int main(int argc, char* argv[]) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no Wayland compositor to connect to\n");
    return 1;
  }
  Session session;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &session);
  wl_display_roundtrip(display);
  if (session.activation == nullptr) {
    std::fprintf(stderr, "the compositor offers no xdg-activation\n");
    wl_display_disconnect(display);
    return 2;
  }
  xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(session.activation);
  xdg_activation_token_v1_add_listener(request, &kTokenListener, &session);
  if (argc > 1) xdg_activation_token_v1_set_app_id(request, argv[1]);
  xdg_activation_token_v1_commit(request);
  while (!session.done && wl_display_dispatch(display) >= 0) {
  }
  // The token stays valid after this client has gone: it is handed to another process.
  xdg_activation_token_v1_destroy(request);
  xdg_activation_v1_destroy(session.activation);
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  if (!session.done || session.token.empty()) return 1;
  std::printf("%s\n", session.token.c_str());
  return 0;
}
