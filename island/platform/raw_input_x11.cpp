// Clicks and Escape in other programs from XInput2 raw events on the root window.
#include <xcb/xcb_keysyms.h>
#include <xcb/xinput.h>

#include <cstdlib>

#include "island/core/log.h"
#include "island/platform/raw_input.h"
#include "island/platform/x11.h"

namespace ostrel {

namespace {

// Reports left and right clicks and Escape presses that land outside the island's own window. The
// constructor finds the extension's opcode and Escape's keycode, then registers handle(), which
// filters the X events and asks the server about the pointer or the focus before it calls back.
constexpr uint32_t kEscapeSym = 0xff1b;

class X11RawInput : public RawInput {
public:
    explicit X11RawInput(std::function<unsigned()> ownWindow) : ownWindow_(std::move(ownWindow)) {
        xcb_connection_t* c = x11::connection();
        opcode_ = x11::extensionOpcode("XInputExtension");
        // Returning here leaves no handler registered, so neither callback ever fires.
        if (!c || !opcode_) {
            logLine("raw input off: no X11 connection with XInput2");
            return;
        }
        if (xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c)) {
            if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, kEscapeSym)) {
                // Raw key events carry keycodes, not keysyms, so the layout is consulted once
                // here. If no key gives Escape, escape_ stays 0, which handle() takes as "no
                // Escape key".
                escape_ = codes[0];
                std::free(codes);
            }
            xcb_key_symbols_free(symbols);
        }
        x11::selectRootInput(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS |
                             XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS);
        x11::addEventHandler([this](xcb_generic_event_t* e) { return handle(e); });
    }

private:
    bool handle(xcb_generic_event_t* e) {
        // The top bit only marks events sent by another client: 163 & 0x7f is 35, the generic
        // event type.
        if ((e->response_type & 0x7f) != XCB_GE_GENERIC) return false;
        auto* ge = reinterpret_cast<xcb_ge_generic_event_t*>(e);
        // Event type numbers are unique only within one extension, so the opcode must match before
        // event_type means anything.
        if (ge->extension != opcode_) return false;
        // Raw key presses share this layout, so detail serves both cases: a button number or a
        // keycode.
        auto* raw = reinterpret_cast<xcb_input_raw_button_press_event_t*>(e);
        if (ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
            // Middle button (2) and wheel (4 and up) are ignored. The button is tested first
            // because pointerOnOwnWindow() costs a round trip to the server.
            if ((raw->detail == 1 || raw->detail == 3) && !pointerOnOwnWindow() && onOutsideClick)
                onOutsideClick();
            return false;  // Qt may have asked for raw events too
        }
        if (ge->event_type == XCB_INPUT_RAW_KEY_PRESS) {
            // Only Escape is looked at; no other key is kept or passed anywhere.
            if (escape_ && raw->detail == escape_ && !focusOnOwnWindow() && onOutsideEscape)
                onOutsideEscape();
            return false;
        }
        return false;
    }

    // The top-level window under the pointer honours input shapes, so a click-through island is not "own".
    bool pointerOnOwnWindow() {
        xcb_connection_t* c = x11::connection();
        auto* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, x11::root()), nullptr);
        // child is 0 over the bare root, which must not match an ownWindow_() of 0. A failed query
        // counts as outside.
        bool own = reply && reply->child != XCB_NONE && reply->child == ownWindow_();
        std::free(reply);
        return own;
    }

    bool focusOnOwnWindow() {
        xcb_connection_t* c = x11::connection();
        auto* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        bool own = reply && reply->focus == ownWindow_();
        std::free(reply);
        return own;
    }

    // Asked again at each check, so a changed window id is picked up.
    std::function<unsigned()> ownWindow_;
    uint8_t opcode_ = 0;
    xcb_keycode_t escape_ = 0;
};

}  // namespace

std::unique_ptr<RawInput> makeRawInput(std::function<unsigned()> ownWindow) {
    return std::make_unique<X11RawInput>(std::move(ownWindow));
}

}  // namespace ostrel
