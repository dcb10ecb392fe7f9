// Weakly held delayed and repeating steps of the model.
#include "island/model/timing.h"

#include <QPointer>
#include <memory>

#include "island/model/island.h"

namespace ostrel {

TimerHandle later(Island& model, double seconds, std::function<void(Island&)> step) {
    QPointer<Island> weak(&model);
    return timeSource().after(seconds, [weak, step = std::move(step)] {
        if (weak) step(*weak);
    });
}

TimerHandle repeatWhile(Island& model, double seconds, std::function<bool(Island&)> step) {
    QPointer<Island> weak(&model);
    // The work needs its own handle to stop itself; it is filled in once scheduled.
    auto own = std::make_shared<TimerHandle>();
    *own = timeSource().every(seconds, [weak, own, step = std::move(step)] {
        if (!weak || !step(*weak)) own->cancel();
    });
    return *own;
}

}  // namespace ostrel
