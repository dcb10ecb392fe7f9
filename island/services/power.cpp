// Battery readings into the model, and the charging card on the step from battery to AC.
#include "island/services/power.h"

#include <algorithm>

#include "island/core/power_state.h"
#include "island/model/island.h"
#include "island/platform/power_source.h"

namespace ostrel {

qint64 Power::level(qint64 current, qint64 maximum) {
    const qint64 of = maximum < 2 ? 1 : maximum;
    // A current far above its maximum must not overflow or read as thousands of percent.
    const __int128 percent = __int128(current) * 100 / of;
    return qint64(std::clamp<__int128>(percent, 0, 100));
}

std::optional<Power::Reading> Power::read() {
    std::optional<PowerReading> r = source_.read();
    hasReading_ = r.has_value();
    if (!r) return std::nullopt;
    return Reading{level(r->current, r->maximum), r->ac};
}

void Power::start() {
    if (std::optional<Reading> r = read()) {
        power::lastAC = r->ac;
        model_.macBattery = r->level;
    }
    source_.watch([this] { changed(); });
}

void Power::changed() {
    std::optional<Reading> r = read();
    if (!r) return;
    model_.macBattery = r->level;
    if (r->ac && !power::lastAC) model_.showCharge(r->level);
    power::lastAC = r->ac;
}

}  // namespace ostrel
