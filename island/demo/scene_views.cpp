// The views of the scenes: each scene view is the island's own view of its mode or part.
#include "island/demo/scene_views.h"

#include "island/activity/call_views.h"
#include "island/activity/glance_view.h"
#include "island/activity/hud_view.h"
#include "island/activity/live_compact.h"
#include "island/activity/live_open.h"
#include "island/activity/music_compact.h"
#include "island/activity/now_playing.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/notes/back_to_notes.h"
#include "island/notes/note_view.h"
#include "island/notes/notes_view.h"
#include "island/notes/pull_rail.h"
#include "island/notes/pull_tail.h"
#include "island/panel/root_view.h"
#include "island/search/drop_view.h"
#include "island/search/search_view.h"
#include "island/search/shelf_view.h"
#include "island/search/shot_ask_view.h"
#include "island/setup/upgrade_moment.h"

namespace ostrel {

using namespace kit;

namespace scene {

View island(Island& m) {
    return IslandView(m, QSizeF(PW, PH)).body();
}

View banner(Island& m) {
    return NoteView{m};
}

View notesList(Island& m) {
    return NotesView(m);
}

View notesPullTail(Island& m) {
    return NotesPullTail{m};
}

View pullRail(Island& m) {
    return PullRail{m};
}

View backToNotes(Island& m) {
    return BackToNotes{m};
}

View nowPlaying(Island& m) {
    return NowPlayingView(m);
}

View musicCompact(Island& m) {
    return MusicCompact{m};
}

View hud(Island& m) {
    return HudView{m};
}

View ringing(Island& m) {
    return RingingView{m};
}

View callCompact(Island& m) {
    return CallCompact{m};
}

View callOpen(Island& m) {
    return CallOpen{m};
}

View liveCompact(Island& m) {
    return LiveCompact(m);
}

View liveOpen(Island& m) {
    return LiveOpen(m);
}

View shotAsk(Island& m) {
    return ShotAskView{m};
}

View glance(Island& m) {
    return GlanceView{m};
}

View shelf(Island& m) {
    return ShelfView{m};
}

View drop(Island& m) {
    return DropView{m};
}

View search(Island& m) {
    return SearchView{m};
}

View upgradeMoment(Island& m, int phase) {
    return UpgradeMomentView(m, phase);
}

}  // namespace scene

}  // namespace ostrel
