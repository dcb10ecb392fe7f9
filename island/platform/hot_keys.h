// System-wide shortcuts that reach the island while another program is active.
#pragma once

#include <functional>
#include <memory>

namespace ostrel {

class HotKeys {
public:
    enum class Key { AltSpace, Escape };

    virtual ~HotKeys() = default;
    // Takes the key system-wide; false when it is taken already or the desktop refuses it (it stays off).
    virtual bool grab(Key key) = 0;
    virtual void release(Key key) = 0;

    // Runs on the main thread, inside the event dispatch; the caller defers its reaction.
    std::function<void(Key)> onPressed;
};

// Key grabs on the X11 root window; a layer whose grabs all fail when there is no X11 connection.
std::unique_ptr<HotKeys> makeHotKeys();

}  // namespace ostrel
