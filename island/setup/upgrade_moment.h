// The upgrade moment: two lights sway, meet in a flash and give way to the product's name.
#pragma once

#include "island/kit/view.h"

namespace ostrel {

class Island;

// The phase seeds the instance's flags once: 0 the starting frame, which runs the live timeline when the
// view is placed on screen (never in a still); 1 the lights met; 2 the flash spent; 3 and more the name;
// below 0 the starting frame, motionless. The sub-line follows `upgradeFrom` on every redraw.
kit::View UpgradeMomentView(Island& m, int phase);

}  // namespace ostrel
