// The island views each scene shows, one function per view, all on the one model.
#pragma once

#include "island/kit/view.h"

namespace ostrel {

class Island;

namespace scene {

// The whole island as the panel shows it.
kit::View island(Island& m);

// Notifications.
kit::View banner(Island& m);
kit::View notesList(Island& m);
kit::View notesPullTail(Island& m);
kit::View pullRail(Island& m);
kit::View backToNotes(Island& m);

// Music, levels, calls and live activities.
kit::View nowPlaying(Island& m);
kit::View musicCompact(Island& m);
kit::View hud(Island& m);
kit::View ringing(Island& m);
kit::View callCompact(Island& m);
kit::View callOpen(Island& m);
kit::View liveCompact(Island& m);
kit::View liveOpen(Island& m);

// Capture, search, shelf, glance and the upgrade moment.
kit::View shotAsk(Island& m);
kit::View glance(Island& m);
kit::View shelf(Island& m);
kit::View drop(Island& m);
kit::View search(Island& m);
kit::View upgradeMoment(Island& m, int phase);

}  // namespace scene

}  // namespace ostrel
