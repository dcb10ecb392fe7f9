// The face of a satellite bubble: a black disc beside the island with one running activity in it.
#pragma once

#include "island/kit/view.h"

namespace ostrel {

class Island;

// left false: the first bubble, right of the island; true: the second, on the left.
kit::View SatelliteFace(Island& m, bool left);

// A ring of diameter d − 8 in the d × d square: a faint full track and an arc from twelve o'clock,
// clockwise, over the fraction; the arc moves with the animation when the fraction changes.
kit::View ProgressRing(double fraction, const kit::Color& color, const kit::Animation& animation);

}  // namespace ostrel
