// A thin bar filled as far as the activity has come, a vehicle riding its front and a pin at its end.
#pragma once

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

// Fills the width it is given, 18 points high; the fraction is taken again every 5 seconds and the
// fill glides to it.
kit::View RideTrack(const LiveInfo& a);

}  // namespace ostrel
