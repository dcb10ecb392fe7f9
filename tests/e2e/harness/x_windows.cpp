// Test windows over a connection of their own.
#include "x_windows.h"

#include <cstdlib>
#include <cstring>

namespace e2e {

// Creates bare windows with chosen properties on an X server and publishes a client list on its
// root. The object owns one connection for its whole life, and ok() should be checked before
// anything is added. Changes are only queued, so call sync() before another client is expected to
// see them.
XWindows::XWindows(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr)) {
    if (!xcb_connection_has_error(c_)) root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
}

XWindows::~XWindows() {
    xcb_disconnect(c_);
}

bool XWindows::ok() const {
    return !xcb_connection_has_error(c_) && root_ != XCB_WINDOW_NONE;
}

xcb_window_t XWindows::add(uint32_t pid, const std::string& wmClass, const std::string& netName,
                           const std::string& name) {
    const xcb_window_t w = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    if (pid) set(w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, &pid, 1);
    // The size is passed along because the value contains zero bytes, which would end a C string
    // early.
    if (!wmClass.empty()) set(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, wmClass.data(), wmClass.size());
    if (!netName.empty())
        set(w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, netName.data(), netName.size());
    if (!name.empty()) set(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, name.data(), name.size());
    return w;
}

void XWindows::setClientList(const std::vector<xcb_window_t>& windows) {
    set(root_, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32, windows.data(), windows.size());
}

void XWindows::sync() {
    // The server handles a connection's requests in order, so the reply to this one proves the
    // earlier ones are done. Its content does not matter.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

xcb_atom_t XWindows::atom(const char* name) {
    // The 0 has the server create a name it does not know yet, as on a screen without a window
    // manager.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

void XWindows::set(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint8_t format, const void* data,
                   size_t n) {
    // n counts items of format bits, not bytes: three windows at format 32 are n = 3.
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, property, type, format, uint32_t(n), data);
}

}  // namespace e2e
