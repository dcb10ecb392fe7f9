// The frame clock on the injectable time source: one repeating timer for every running animation.
#include "island/kit/frame_clock.h"

#include <algorithm>
#include <vector>

#include "island/core/time_source.h"

namespace kit::frameClock {
namespace {

std::vector<FrameClient*>& clients() {
    static std::vector<FrameClient*> c;
    return c;
}
// The clients of the tick in progress; one forgotten during another's frame is cleared from it.
std::vector<FrameClient*>& ticking() {
    static std::vector<FrameClient*> t;
    return t;
}
ostrel::TimerHandle timer;
ostrel::TimeSource* timerSource = nullptr;

void tick() {
    std::vector<FrameClient*>& list = ticking();
    list.swap(clients());
    clients().clear();
    for (size_t i = 0; i < list.size(); ++i) {
        FrameClient* r = list[i];
        if (r && r->frame() && std::find(clients().begin(), clients().end(), r) == clients().end())
            clients().push_back(r);
    }
    list.clear();
    if (clients().empty()) timer.cancel();
}

}  // namespace

void request(FrameClient* r) {
    if (std::find(clients().begin(), clients().end(), r) == clients().end()) clients().push_back(r);
    // A test may have swapped the time source since the timer started.
    if (timer.active() && timerSource == &ostrel::timeSource()) return;
    timer.cancel();
    timerSource = &ostrel::timeSource();
    timer = ostrel::timeSource().every(interval, tick);
}

bool requested(const FrameClient* r) {
    return timer.active() && timerSource == &ostrel::timeSource() &&
           std::find(clients().begin(), clients().end(), r) != clients().end();
}

void forget(FrameClient* r) {
    std::replace(ticking().begin(), ticking().end(), r, static_cast<FrameClient*>(nullptr));
    auto& c = clients();
    c.erase(std::remove(c.begin(), c.end(), r), c.end());
    if (c.empty()) timer.cancel();
}

}  // namespace kit::frameClock
