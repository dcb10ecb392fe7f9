// The island's share of Qt's X11 connection: the connection, the root window and one event hook.
#pragma once

#include <functional>
#include <xcb/xcb.h>

namespace x11 {

// Null when the application does not run on X11 (offscreen, Wayland without XWayland).
xcb_connection_t* connection();
xcb_window_t root();

// Sees every X event Qt receives, before Qt; returning true swallows it. Handlers live for the process.
using EventHandler = std::function<bool(xcb_generic_event_t*)>;
void addEventHandler(EventHandler handler);

// The major opcode of an extension, 0 when the server lacks it.
uint8_t extensionOpcode(const char* name);

}  // namespace x11
