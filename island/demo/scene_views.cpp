// The views of the scenes. A view that is not drawn yet stands in as an empty view: the size of its
// mode's content where the scene takes the view's own size, nothing where the scene frames it.
#include "island/demo/scene_views.h"

#include <algorithm>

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

namespace {

// The island's size for the mode, less the bar the content hangs under.
View contentOf(Island& m, Mode mode) {
    const QSizeF size = m.size(mode);
    return View().frame(size.width(), std::max(size.height() - m.restH(), 0.0));
}

}  // namespace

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

View hud(Island&) {
    return View();
}

View ringing(Island& m) {
    return contentOf(m, Mode::ringing);
}

View callCompact(Island&) {
    return View();
}

View callOpen(Island& m) {
    return contentOf(m, Mode::callOpen);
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
    return contentOf(m, Mode::glance);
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
