// Alt+Space and Escape as key grabs on the X11 root window, in every lock-key state.
#include <xcb/xcb_keysyms.h>

#include <QByteArray>
#include <array>
#include <cstdlib>
#include <map>

#include "island/core/log.h"
#include "island/platform/hot_keys.h"
#include "island/platform/x11.h"

namespace ostrel {

namespace {

constexpr uint32_t kSpace = 0x20, kEscape = 0xff1b;
// NumLock is Mod2 on every common layout; a grab must be repeated for each lock state.
constexpr std::array<uint16_t, 4> kLockVariants = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                   XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

struct Binding {
    xcb_keycode_t code = 0;
    uint16_t modifiers = 0;
};

class X11HotKeys : public HotKeys {
public:
    X11HotKeys() {
        if (!x11::connection()) return;
        x11::addEventHandler([this](xcb_generic_event_t* e) { return handle(e); });
    }

    bool grab(Key key) override {
        xcb_connection_t* c = x11::connection();
        if (!c) return false;
        if (grabbed_.count(key)) return true;
        Binding b = binding(key);
        if (!b.code) return false;
        for (uint16_t lock : kLockVariants) {
            auto cookie = xcb_grab_key_checked(c, 0, x11::root(), b.modifiers | lock, b.code,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
                std::free(error);
                ungrab(b);
                logLine("hot key refused by the X server; that shortcut stays off");
                return false;
            }
        }
        grabbed_[key] = b;
        return true;
    }

    void release(Key key) override {
        auto it = grabbed_.find(key);
        if (it == grabbed_.end()) return;
        ungrab(it->second);
        grabbed_.erase(it);
    }

private:
    static Binding binding(Key key) {
        xcb_connection_t* c = x11::connection();
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
        if (!symbols) return {};
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, key == Key::AltSpace ? kSpace : kEscape);
        Binding b;
        if (codes) b.code = codes[0];
        b.modifiers = key == Key::AltSpace ? XCB_MOD_MASK_1 : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        return b;
    }

    static void ungrab(const Binding& b) {
        xcb_connection_t* c = x11::connection();
        for (uint16_t lock : kLockVariants) xcb_ungrab_key(c, b.code, x11::root(), b.modifiers | lock);
        xcb_flush(c);
    }

    bool handle(xcb_generic_event_t* e) {
        if ((e->response_type & 0x7f) != XCB_KEY_PRESS) return false;
        auto* press = reinterpret_cast<xcb_key_press_event_t*>(e);
        if (press->event != x11::root()) return false;
        uint16_t mods = press->state & ~uint16_t(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2) & 0xff;
        for (auto& [key, b] : grabbed_) {
            if (b.code == press->detail && b.modifiers == mods) {
                if (onPressed) onPressed(key);
                return true;
            }
        }
        return false;
    }

    std::map<Key, Binding> grabbed_;
};

}  // namespace

std::unique_ptr<HotKeys> makeHotKeys() {
    return std::make_unique<X11HotKeys>();
}

}  // namespace ostrel
