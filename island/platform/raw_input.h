// Clicks and the Escape key in other programs, seen without taking them from those programs.
#pragma once

#include <functional>
#include <memory>

namespace ostrel {

class RawInput {
public:
    virtual ~RawInput() = default;

    // A left or right button went down somewhere outside the island's own windows.
    std::function<void()> onOutsideClick;
    // Escape went down while another program had the keyboard.
    std::function<void()> onOutsideEscape;
};

// XInput2 raw events on the X11 root window. ownWindow names the island's window: events that
// belong to it are left to its own handling. Without X11 or XInput2 it logs once and stays silent.
std::unique_ptr<RawInput> makeRawInput(std::function<unsigned()> ownWindow);

}  // namespace ostrel
