// For tests: a battery that is read as set and tells of a change when asked to.
#pragma once

#include "island/platform/power_source.h"

namespace ostrel {

class FakePowerSource : public PowerSource {
public:
    std::optional<PowerReading> reading;

    std::optional<PowerReading> read() override { return reading; }
    void watch(std::function<void()> changed) override { changed_ = std::move(changed); }
    // The battery becomes this and says so.
    void become(std::optional<PowerReading> now) {
        reading = now;
        if (changed_) changed_();
    }

private:
    std::function<void()> changed_;
};

}  // namespace ostrel
