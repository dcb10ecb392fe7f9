// The compact music face beside the notch: the artwork glowing in its own colour and level bars.
#pragma once

#include "island/kit/view.h"

namespace ostrel {

class Island;

struct MusicCompact {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes
};

}  // namespace ostrel
