// What the power watch last read of the charger, for the views that show that the computer is on it.
#pragma once

namespace ostrel {

namespace power {
// True when the last reading was on AC power; false at start and without a battery.
inline bool lastAC = false;
}  // namespace power

}  // namespace ostrel
