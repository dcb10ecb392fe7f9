// Word that the computer is about to sleep or has just woken.
#pragma once

#include <functional>
#include <memory>

namespace ostrel {

class SleepWatch {
public:
    virtual ~SleepWatch() = default;
    // On the main thread: true just before sleep, false after waking.
    std::function<void(bool goingToSleep)> onSleep;
};

// logind's PrepareForSleep on the system bus; without the bus it logs once and never calls.
std::unique_ptr<SleepWatch> makeSleepWatch();

}  // namespace ostrel
