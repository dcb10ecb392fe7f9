// For tests: media keys that remember what was taken and are pressed by hand.
#pragma once

#include <set>

#include "island/platform/media_keys.h"

namespace ostrel {

class FakeMediaKeys : public MediaKeys {
public:
    bool refuse = false;  // the desktop holds a key
    std::set<int> taken;

    bool grab(bool brightness, bool keyboard) override {
        if (refuse) return false;
        taken = {soundUp, soundDown, mute};
        if (brightness) taken.insert({brightUp, brightDown});
        if (keyboard) taken.insert({kbdUp, kbdDown, kbdToggle});
        return true;
    }
    void press(int code, bool fine = false) {
        if (taken.count(code) && onKeyDown) onKeyDown(code, fine);
    }
};

}  // namespace ostrel
