// The closed island's face of a live activity: its badge left of the notch, its live text right.
#pragma once

#include "island/kit/view.h"

namespace ostrel {

class Island;

// The focused activity, or a blank record when there is none.
kit::View LiveCompact(Island& m);

}  // namespace ostrel
