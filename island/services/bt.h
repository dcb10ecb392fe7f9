// Earbuds: the rule that decides whether a change of the sound output shows the earbuds card.
#pragma once

#include <QString>
#include <optional>

namespace ostrel {

class BT {
public:
    // now, before, beforeSleep: output names; sinceWake: seconds since the last wake;
    // lastShown: seconds since the card was last shown for `now`, none when never.
    static bool shouldShow(const QString& now, bool bluetooth, const QString& before,
                           const QString& beforeSleep, double sinceWake, std::optional<double> lastShown);
};

}  // namespace ostrel
