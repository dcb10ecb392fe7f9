// Opening and closing the search panel, arming it during a pull, and sending things away with
// Escape, a click outside or an upward push.
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/model/timing.h"

namespace ostrel {

void Island::openSearch() {
    if (intro || setup) return;
    if (notesOpen) {
        // Hidden, not closed: a pending clear-all runs out on its own timer.
        notesOpen = false;
        replyKey = std::nullopt;
        fanApp = std::nullopt;
    }
    typing = false;  // a reply field left behind would keep hover and the banner alive
    query = QString();
    sel = 0;
    animate(0.42, 0.78, [&] { searchOpen = true; });
    effects_->playSound(QStringLiteral("open"), 0, 1);
    effects_->takeKeys(true);
    effects_->escKey(true);
}

void Island::closeSearch() {
    effects_->escKey(false);
    if (searchOpen) kit::withAnimation(closeSpring, [&] { searchOpen = false; });
    effects_->takeKeys(false);
}

void Island::toggleSearch() {
    if (searchOpen)
        closeSearch();
    else
        openSearch();
}

void Island::armSearch(bool on) {
    if (!on) {
        armWork.cancel();
        armWork = TimerHandle();
        if (searchArmed) searchArmed = false;
        return;
    }
    if (armWork.active() || searchArmed) return;
    armWork = later(*this, hold, [](Island& m) {
        m.armWork = TimerHandle();
        m.searchArmed = true;
        m.effects().playSound(QStringLiteral("tick"), 0, 1);
    });
}

void Island::escPressed() {
    if (notesOpen && replyKey) {
        kit::withAnimation(defaultSpring, [&] { replyKey = std::nullopt; });
        typing = false;
    } else if (notesOpen) {
        closeNotes();
    } else {
        closeSearch();
    }
}

bool Island::dismissable() const {
    if (setup) return false;
    if (searchOpen) return true;
    if (notesOpen && !typing) return true;
    if (note && !typing && noteTouched) return true;
    return hover && !typing && !note;
}

void Island::dismissAll() {
    if (searchOpen) {
        closeSearch();
    } else if (notesOpen) {
        if (!typing) closeNotes();
    } else if (note && !typing) {
        if (!noteTouched) return;
        kit::withAnimation(closeSpring, [&] { hover = false; });
        dropNote();
    } else if (hover && !typing && !pinHover) {
        kit::withAnimation(closeSpring, [&] { hover = false; });
    }
}

void Island::hideAll() {
    if (notesOpen) closeNotes();
    if (note) dropNote();
    if (shotAsk) dropShot();
    // Plain writes: they move with the caller's closing animation.
    hover = false;
    toast = std::nullopt;
    pods = std::nullopt;
    hud = std::nullopt;
    charging = std::nullopt;
    liveFlash = std::nullopt;
}

}  // namespace ostrel
