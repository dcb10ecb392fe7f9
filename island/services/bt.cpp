// The earbuds card rule, a pure function of the output change.
#include "island/services/bt.h"

namespace ostrel {

bool BT::shouldShow(const QString& now, bool bluetooth, const QString& before, const QString& beforeSleep,
                    double sinceWake, std::optional<double> lastShown) {
    if (!bluetooth) return false;
    if (now.isEmpty() || now == before) return false;
    // Earbuds that merely come back after a wake are not news.
    if (sinceWake < 25 && now == beforeSleep) return false;
    if (lastShown && *lastShown < 60) return false;
    return true;
}

}  // namespace ostrel
