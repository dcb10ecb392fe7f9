// Word that the computer is about to sleep or has just woken.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace ostrel {

class SleepWatch {
public:
    using Listener = std::function<void(bool goingToSleep)>;
    virtual ~SleepWatch() = default;
    // On the main thread, in the order they were added: true just before sleep, false after waking.
    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }

protected:
    void tell(bool goingToSleep) {
        for (const Listener& listener : listeners_) listener(goingToSleep);
    }

private:
    std::vector<Listener> listeners_;
};

// logind's PrepareForSleep on the system bus; without the bus it logs once and never calls.
std::unique_ptr<SleepWatch> makeSleepWatch();

}  // namespace ostrel
