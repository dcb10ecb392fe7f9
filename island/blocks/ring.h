// The ring of the island's gauges: a faint full circle and, over it, the same circle from twelve
// o'clock clockwise over a fraction, with round ends.
#pragma once

#include <optional>

#include "island/kit/view.h"

namespace ostrel {

struct Ring {
    double fraction = 0;  // clamped to 0…1
    double lineWidth = 2;
    kit::Color track;
    kit::Color arc;
    std::optional<kit::Animation> animation;  // moves the arc when the fraction changes
    operator kit::View() const;               // NOLINT: used where a view goes; fills its frame
};

}  // namespace ostrel
