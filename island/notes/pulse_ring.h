// The sonar ping behind a reached step of the pull indicators.
#pragma once

#include "island/kit/view.h"

namespace ostrel {

// A 1.5-point ring in a 25-point frame that grows from 0.45 to 1.9 times while it fades from 0.9 to
// nothing, every 1.3 seconds for as long as it is in view; each appearance starts from the small ring.
struct PulseRing {
    kit::Color color;
    operator kit::View() const;  // NOLINT: used where a view goes
};

}  // namespace ostrel
