// The intro: an app tile that springs into place above one line of text, or the upgrade moment.
#pragma once

#include "island/kit/view.h"

namespace ostrel {

class Island;

// The upgrade moment while `upgradeFrom` is set, else the tile above the line `intro`. The tile's
// entrance plays once each time the view is placed on screen; a new line cross-fades.
kit::View IntroView(Island& m);

}  // namespace ostrel
