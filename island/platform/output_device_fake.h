// For tests: a sound output that keeps exactly what is written, whose volume may be fixed and which may
// have no mute.
#pragma once

#include <algorithm>
#include <cmath>

#include "island/platform/output_device.h"

namespace ostrel {

class FakeOutputDevice : public OutputDevice {
public:
    OutputRoute route;
    double level = 0.5;
    bool mute = false;
    bool hasMute = true;
    bool canSet = true;

    OutputRoute current() override { return route; }
    double volume() override { return level; }
    void setVolume(double v) override {
        if (std::isfinite(v)) level = std::clamp(v, 0.0, 1.0);
    }
    bool muted() override { return hasMute && mute; }
    void setMuted(bool m) override {
        if (hasMute) mute = m;
    }
    bool settable() override { return canSet; }

    // The default output becomes another device.
    void switchTo(const OutputRoute& to) {
        route = to;
        if (onChange) onChange();
    }
};

}  // namespace ostrel
