// The island's share of Qt's X11 connection: the connection, the root window and one event hook.
#pragma once

#include <xcb/xcb.h>

#include <QRegion>
#include <functional>

namespace ostrel {

namespace x11 {

// Null when the application does not run on X11 (offscreen, Wayland without XWayland).
xcb_connection_t* connection();
xcb_window_t root();
// Whether input of other programs reaches us: true while the X11 connection works.
bool inputTrusted();

// Sees every X event Qt receives, before Qt; returning true swallows it. Handlers live for the process.
using EventHandler = std::function<bool(xcb_generic_event_t*)>;
void addEventHandler(EventHandler handler);

// The major opcode of an extension, 0 when the server lacks it.
uint8_t extensionOpcode(const char* name);

// Adds XInput2 events (a mask of XCB_INPUT_XI_EVENT_MASK_… bits) to the connection's selection on the
// root window for all master devices. Every layer shares that one selection, so it only ever grows.
void selectRootInput(uint32_t mask);

// A compositing manager owns the screen's compositor selection; without one, ARGB windows must be
// cut to what they draw.
bool compositorRunning();

// Cuts the window to the region (points, scaled by ratio to device pixels).
void setBoundingShape(xcb_window_t window, const QRegion& area, double ratio);
// The window takes no pointer input anywhere (true) or everywhere it is drawn (false).
void setInputTransparent(xcb_window_t window, bool transparent);

// Calls back with the window whenever a top-level window is mapped or restacked.
void watchTopLevels(std::function<void(xcb_window_t)> changed);

}  // namespace x11

}  // namespace ostrel
