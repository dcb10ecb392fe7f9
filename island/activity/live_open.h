// The island opened over its live activities: the featured card, one-line rows of the others and the
// music with its transport.
#pragma once

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

// One other activity in a line; a tap opens its app on the phone.
kit::View LiveRow(const LiveInfo& a);

// The activity that just changed alone, else the focused one with up to three others and the music.
kit::View LiveOpen(Island& m);

}  // namespace ostrel
