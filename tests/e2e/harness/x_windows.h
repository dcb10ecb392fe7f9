// Windows a test makes on an X server, with the owner, class and titles it chooses.
#pragma once

#include <xcb/xcb.h>

#include <string>
#include <vector>

namespace e2e {

class XWindows {
public:
    explicit XWindows(const std::string& display);
    ~XWindows();
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    bool ok() const;
    // An unmapped top-level window; an empty or zero value leaves that property unset. wmClass holds
    // the instance and the class, each ended by a zero byte; name is the old Latin-1 title.
    xcb_window_t add(uint32_t pid, const std::string& wmClass, const std::string& netName,
                     const std::string& name = "");
    // The window manager's list of client windows on the root.
    void setClientList(const std::vector<xcb_window_t>& windows);
    // Returns once the server has handled everything sent so far.
    void sync();

private:
    xcb_atom_t atom(const char* name);
    void set(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint8_t format, const void* data,
             size_t n);

    xcb_connection_t* c_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

}  // namespace e2e
