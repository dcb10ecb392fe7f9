// Four stations on a line for a parcel or a food order, the covered stretch filled and a pulsing
// marker with a vehicle on the current station.
#pragma once

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

// Fills the width it is given; 26 points of line over a row of the four labels.
kit::View StageTrack(const LiveInfo& a);

}  // namespace ostrel
