// Process-wide values that start-up sets once and the model reads: the developer start and the
// three springs the island's structure moves with.
#pragma once

#include "island/kit/animation.h"

namespace ostrel {

// "--dev" was given: the search offers the developer rows.
extern bool devBuild;

extern const kit::Animation defaultSpring;  // measured heights, the search height, snap-backs
extern const kit::Animation openSpring;     // toward a larger mode
extern const kit::Animation closeSpring;    // toward the compact modes, and for hiding

}  // namespace ostrel
