// Position anchor: small read-to-read jitter must not look like a seek to the island.
#include "media/position_anchor.h"

#include <cmath>

void PositionAnchor::follow(double position, double now, double rate, bool force) {
    const double expected = elapsed_ + (now - at_) * rate;
    if (set_ && !force && std::abs(position - expected) <= 0.5) return;
    set_ = true;
    elapsed_ = position;
    at_ = now;
}
