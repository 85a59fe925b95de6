/*
 * Asks Qt's X11 native interface for the connection, which stays Qt's to close.
 */
#include "platform/qt/Xcb.h"

#include <QGuiApplication>

xcb_connection_t* QtX11Connection() {
  if (qGuiApp == nullptr) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}
