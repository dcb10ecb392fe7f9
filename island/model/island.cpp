// Construction of the model and the hooks of its reporting fields.
#include "island/model/island.h"

#include "island/kit/transaction.h"
#include "island/model/start_values.h"
#include "island/model/timing.h"

namespace ostrel {

namespace {
constexpr double distantPast = -62135596800;  // year 1

IslandEffects& noEffects() {
    static IslandEffects none;
    return none;
}
}  // namespace

Island::Island() : effects_(&noEffects()) {
    noteSeen = timeSource().wallTime();
    lastPlayed = distantPast;
    // Every store of the Mac item or its artwork reports it; the report itself skips repeats.
    macNP.afterStore([this] { effects_->reportMacItem(); });
    art.afterStore([this] { effects_->reportMacItem(); });
    lastPlayed.observe([this] { lastPlayedChanged(); });
}

Island::~Island() = default;

void Island::useEffects(IslandEffects* effects) {
    effects_ = effects ? effects : &noEffects();
}

void Island::lastPlayedChanged() {
    // Makes the views look again once paused music stops counting as running (300 s).
    idleTimer.cancel();
    idleTimer =
        later(*this, 301, [](Island&) { kit::withAnimation(closeSpring, [] { kit::noteChange(); }); });
}

}  // namespace ostrel
