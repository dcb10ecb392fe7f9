// For tests: hot keys that are pressed by hand and remember what is grabbed.
#pragma once

#include <map>

#include "island/platform/hot_keys.h"

namespace ostrel {

class FakeHotKeys : public HotKeys {
public:
    bool grab(Key key) override {
        ++grabs[key];
        held[key] = true;
        return true;
    }
    void release(Key key) override { held[key] = false; }
    void press(Key key) {
        if (held[key] && onPressed) onPressed(key);
    }
    std::map<Key, int> grabs;
    std::map<Key, bool> held;
};

}  // namespace ostrel
