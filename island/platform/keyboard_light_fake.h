// For tests: a keyboard light of a given number of steps (none when 0) that keeps what is written.
#pragma once

#include "island/platform/keyboard_light.h"

namespace ostrel {

class FakeKeyboardLight : public KeyboardLight {
public:
    int steps = 100;
    int step = 0;

    int maximum() override { return steps; }
    int brightness() override { return step; }
    void setBrightness(int s) override { step = s; }
};

}  // namespace ostrel
