// The frame clock on the injectable time source: one repeating timer for every running animation.
#include "island/kit/frame_clock.h"

#include <algorithm>
#include <vector>

#include "island/core/time_source.h"
#include "island/kit/runtime.h"

namespace kit::frameClock {
namespace {

std::vector<Runtime*>& clients() {
    static std::vector<Runtime*> c;
    return c;
}
// The clients of the tick in progress; a stage destroyed by another's frame is cleared from it.
std::vector<Runtime*>& ticking() {
    static std::vector<Runtime*> t;
    return t;
}
ostrel::TimerHandle timer;
ostrel::TimeSource* timerSource = nullptr;

void tick() {
    std::vector<Runtime*>& list = ticking();
    list.swap(clients());
    clients().clear();
    for (size_t i = 0; i < list.size(); ++i) {
        Runtime* r = list[i];
        if (r && r->frame() && std::find(clients().begin(), clients().end(), r) == clients().end())
            clients().push_back(r);
    }
    list.clear();
    if (clients().empty()) timer.cancel();
}

}  // namespace

void request(Runtime* r) {
    if (std::find(clients().begin(), clients().end(), r) == clients().end()) clients().push_back(r);
    // A test may have swapped the time source since the timer started.
    if (timer.active() && timerSource == &ostrel::timeSource()) return;
    timer.cancel();
    timerSource = &ostrel::timeSource();
    timer = ostrel::timeSource().every(interval, tick);
}

void forget(Runtime* r) {
    std::replace(ticking().begin(), ticking().end(), r, static_cast<Runtime*>(nullptr));
    auto& c = clients();
    c.erase(std::remove(c.begin(), c.end(), r), c.end());
    if (c.empty()) timer.cancel();
}

}  // namespace kit::frameClock
