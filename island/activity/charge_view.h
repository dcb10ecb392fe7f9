// The charging face beside the notch: the green bolt with "Charging", the level and a battery glyph.
#pragma once

#include "island/kit/view.h"

namespace ostrel {

class Island;

struct ChargeView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes
};

}  // namespace ostrel
