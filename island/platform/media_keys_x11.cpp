// The media keys as X11 key grabs on the root window with any modifiers held.
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <vector>

#include "island/platform/media_keys.h"
#include "island/platform/x11.h"

namespace ostrel {

namespace {

struct KeyName {
    xcb_keysym_t symbol;
    int code;
};

// The XF86 keysyms of the keys.
constexpr KeyName volumeKeys[] = {
    {0x1008ff13, MediaKeys::soundUp}, {0x1008ff11, MediaKeys::soundDown}, {0x1008ff12, MediaKeys::mute}};
constexpr KeyName brightnessKeys[] = {{0x1008ff02, MediaKeys::brightUp}, {0x1008ff03, MediaKeys::brightDown}};
constexpr KeyName keyboardKeys[] = {
    {0x1008ff05, MediaKeys::kbdUp}, {0x1008ff06, MediaKeys::kbdDown}, {0x1008ff04, MediaKeys::kbdToggle}};

struct Grab {
    xcb_keycode_t keycode;
    int code;
};

class X11MediaKeys : public MediaKeys {
public:
    bool grab(bool brightness, bool keyboard) override {
        xcb_connection_t* c = x11::connection();
        if (!c) return false;
        if (!grabs_.empty()) return true;
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
        if (!symbols) return false;
        std::vector<KeyName> wanted(std::begin(volumeKeys), std::end(volumeKeys));
        if (brightness) wanted.insert(wanted.end(), std::begin(brightnessKeys), std::end(brightnessKeys));
        if (keyboard) wanted.insert(wanted.end(), std::begin(keyboardKeys), std::end(keyboardKeys));
        bool refused = false;
        for (const KeyName& key : wanted) {
            if (refused) break;
            xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, key.symbol);
            // A key the keyboard does not have cannot be pressed; there is nothing to take.
            for (xcb_keycode_t* k = codes; k && *k != XCB_NO_SYMBOL && !refused; ++k) {
                auto cookie = xcb_grab_key_checked(c, 0, x11::root(), XCB_MOD_MASK_ANY, *k,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
                if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
                    std::free(error);
                    refused = true;
                } else {
                    grabs_.push_back({*k, key.code});
                }
            }
            std::free(codes);
        }
        xcb_key_symbols_free(symbols);
        if (refused || grabs_.empty()) {
            for (const Grab& g : grabs_) xcb_ungrab_key(c, g.keycode, x11::root(), XCB_MOD_MASK_ANY);
            xcb_flush(c);
            grabs_.clear();
            return false;
        }
        if (!listening_) {
            listening_ = true;
            x11::addEventHandler([this](xcb_generic_event_t* e) { return handle(e); });
        }
        return true;
    }

private:
    bool handle(xcb_generic_event_t* e) {
        const uint8_t type = e->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(e);
        if (key->event != x11::root()) return false;
        for (const Grab& g : grabs_) {
            if (g.keycode != key->detail) continue;
            const bool fine = (key->state & XCB_MOD_MASK_SHIFT) && (key->state & XCB_MOD_MASK_1);
            if (type == XCB_KEY_PRESS && onKeyDown) onKeyDown(g.code, fine);
            return true;
        }
        return false;
    }

    std::vector<Grab> grabs_;
    bool listening_ = false;
};

}  // namespace

std::unique_ptr<MediaKeys> makeMediaKeys() {
    return std::make_unique<X11MediaKeys>();
}

}  // namespace ostrel
