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
TimerHandle timer;
TimeSource* timerSource = nullptr;

void tick() {
    std::vector<Runtime*> list = clients();
    clients().clear();
    for (Runtime* r : list)
        if (r->frame() && std::find(clients().begin(), clients().end(), r) == clients().end())
            clients().push_back(r);
    if (clients().empty()) timer.cancel();
}

}  // namespace

void request(Runtime* r) {
    if (std::find(clients().begin(), clients().end(), r) == clients().end()) clients().push_back(r);
    // A test may have swapped the time source since the timer started.
    if (timer.active() && timerSource == &timeSource()) return;
    timer.cancel();
    timerSource = &timeSource();
    timer = timeSource().every(interval, tick);
}

void forget(Runtime* r) {
    auto& c = clients();
    c.erase(std::remove(c.begin(), c.end(), r), c.end());
    if (c.empty()) timer.cancel();
}

bool running() {
    return timer.active();
}

}  // namespace kit::frameClock
