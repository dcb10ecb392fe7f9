// Running activities and their order, the phone's live activities with their flash, sleep and wake,
// and the two satellites.
#include <QJsonObject>
#include <algorithm>

#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/model/timing.h"

namespace ostrel {

using C = Island::SatKind::Case;
using M = Island::Mode;

// Only "active" and "dialing" count as a call; another state, such as the "idle" that dropLive()
// leaves behind, does not.
bool Island::inCall() const {
    return call->state == QLatin1String("active") || call->state == QLatin1String("dialing");
}

// A paused item still counts as live for less than 300 s after lastPlayed: at 299 s it does, at
// exactly 300 s it no longer does. Without an item the answer is false, however recent lastPlayed
// is.
bool Island::musicLive() const {
    const std::optional<NowPlayingInfo> p = playing();
    return p && (p->playing || timeSource().wallTime() - lastPlayed < 300);
}

// The order here is the priority. The first live activity goes before music and the others after
// it, so a call, a transfer, lives A and B and music give call, transfer, A, music, B. lead()
// walks the same order by itself, so a change here must be made there too.
QList<Island::SatKind> Island::liveKinds() const {
    QList<SatKind> kinds;
    if (inCall()) kinds << SatKind::call();
    if (transfer) kinds << SatKind::transfer();
    if (!lives->isEmpty()) kinds << SatKind::live(lives->first().key);
    if (musicLive()) kinds << SatKind::music();
    for (qsizetype i = 1; i < lives->size(); ++i) kinds << SatKind::live(lives->at(i).key);
    return kinds;
}

bool Island::running(const SatKind& kind) const {
    switch (kind.kind) {
        case C::call:
            return inCall();
        case C::transfer:
            return transfer.has_value();
        case C::music:
            return musicLive();
        case C::live:
            // A live activity is identified by its key alone, so it keeps running when its stage
            // or title changes.
            return std::any_of(lives->begin(), lives->end(),
                               [&](const LiveInfo& l) { return l.key == kind.key; });
    }
    return false;
}

// Read on every view update: decided without building the list of running activities.
Island::Kind Island::lead() const {
    // focus is not cleared when its activity ends; a stale one is passed over here and the usual
    // order decides.
    if (focus && running(*focus)) return focus;
    if (inCall()) return SatKind::call();
    if (transfer) return SatKind::transfer();
    if (!lives->isEmpty()) return SatKind::live(lives->first().key);
    if (musicLive()) return SatKind::music();
    return std::nullopt;
}

// Falls back to the first live activity when the focus is on another kind or its key has left the
// list; empty only when no live activity exists.
std::optional<LiveInfo> Island::focusedLive() const {
    if (focus && focus->kind == C::live) {
        for (const LiveInfo& l : lives.get()) {
            if (l.key == focus->key) return l;
        }
    }
    if (!lives->isEmpty()) return lives->first();
    return std::nullopt;
}

Island::Kind Island::shownKind() const {
    switch (mode()) {
        case M::np:
        case M::music:
            return SatKind::music();
        case M::callCompact:
        case M::callOpen:
            return SatKind::call();
        case M::transfer:
            return SatKind::transfer();
        case M::live:
        case M::liveOpen:
            // The flash goes before the focus, so a changed activity shows even while another one
            // is focused.
            if (liveFlash) return SatKind::live(*liveFlash);
            if (const std::optional<LiveInfo> l = focusedLive()) return SatKind::live(l->key);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Takes the running activities in priority order, leaves out the one on show and stops at two.
// When shownKind() is empty, as during search, nothing is left out and the top two both become
// satellites.
QList<Island::SatKind> Island::bubbleKinds() const {
    const Kind shown = shownKind();
    QList<SatKind> kinds;
    for (const SatKind& k : liveKinds()) {
        if (shown && k == *shown) continue;
        kinds << k;
        if (kinds.size() == 2) break;
    }
    return kinds;
}

Island::Kind Island::satKind() const {
    const QList<SatKind> kinds = bubbleKinds();
    if (kinds.isEmpty()) return std::nullopt;
    return kinds.first();
}

Island::Kind Island::satKind2() const {
    const QList<SatKind> kinds = bubbleKinds();
    if (kinds.size() < 2) return std::nullopt;
    return kinds.at(1);
}

// Only whether endsAt is 0 goes in, not its value, so a shifted end time does not flash. Stage 2,
// done, with endsAt 5 gives "2|true|false".
QString Island::liveSig(const LiveInfo& live) {
    return QString::number(live.stage) + '|' + (live.done ? "true" : "false") + '|' +
           (live.endsAt == 0 ? "true" : "false");
}

namespace {
// The lists differ in what makes the card move: count, end times or action buttons.
bool movesCard(const QList<LiveInfo>& now, const QList<LiveInfo>& next) {
    if (now.size() != next.size()) return true;
    for (qsizetype i = 0; i < now.size(); ++i) {
        // Entries are compared by position, which the size check above makes possible.
        if (now[i].endsAt != next[i].endsAt || now[i].actions != next[i].actions) return true;
    }
    return false;
}
}  // namespace

void Island::setLives(const QList<LiveInfo>& list, bool heldList) {
    std::optional<QString> changed;
    if (!heldList) {
        for (const LiveInfo& l : list) {
            const auto seen = liveMemory.constFind(l.key);
            // A key not seen before counts as changed too. The first change in list order wins, so
            // one list flashes at most one activity.
            if (seen == liveMemory.constEnd() || *seen != liveSig(l)) {
                changed = l.key;
                break;
            }
        }
        // Built afresh, so a key that left the list is forgotten and counts as new if it returns.
        // Held lists skip this and leave the memory as it was.
        QHash<QString, QString> memory;
        for (const LiveInfo& l : list) {
            if (!memory.contains(l.key)) memory.insert(l.key, liveSig(l));
        }
        liveMemory = memory;
    }

    // Any difference is taken over, so a flashed card shows the new stage; only a change of what
    // moves the card animates.
    if (movesCard(lives, list))
        kit::withAnimation(defaultSpring, [&] { lives = list; });
    else if (lives.get() != list)
        lives = list;

    // The first list only sets the starting point. Later changes under the pointer do not flash
    // either, and as the memory has already moved on, they do not flash afterwards.
    if (!livesSeeded) {
        livesSeeded = true;
    } else if (changed && !hover) {
        effects_->playSound(QStringLiteral("ping"), 0, 0.5);
        kit::withAnimation(openSpring, [&] { liveFlash = *changed; });
        // Without the cancel, the timer of an earlier flash would cut this one short: a flash at 0
        // s would end one begun at 3 s already at 3.5 s instead of 6.5 s.
        flashWork.cancel();
        flashWork = later(*this, 3.5, [](Island& m) {
            kit::withAnimation(closeSpring, [&] { m.liveFlash = std::nullopt; });
        });
    }

    if (list.isEmpty() && liveFlash) liveFlash = std::nullopt;
}

// liveMemory and focus are left alone on purpose of the return path: the same activities coming
// back do not flash, and the focus applies again.
void Island::dropLive() {
    flashWork.cancel();
    if (liveFlash) liveFlash = std::nullopt;
    if (call->state != QLatin1String("idle")) kit::withAnimation(closeSpring, [&] { call = CallInfo(); });
    if (!lives->isEmpty()) kit::withAnimation(closeSpring, [&] { lives = QList<LiveInfo>(); });
    if (np) np = std::nullopt;
    if (transfer) {
        transferDoneTimer.cancel();
        transfer = std::nullopt;
    }
}

void Island::sleepWake(bool wake) {
    wakeGen = wakeGen + 1;
    held = true;
    dropLive();
    // Must follow dropLive(), since it decides from the activities that still run.
    tickSatellite();
    if (wake) Wire::send(QJsonObject{{"e", "wake"}, {"gen", qint64(wakeGen)}});
}

void Island::tapSatellite(const Kind& kind) {
    kit::withAnimation(defaultSpring, [&] {
        focus = kind;
        // shownKind() prefers the flash to the focus, so a flash left standing could hide the
        // activity just tapped. An empty kind clears the focus.
        liveFlash = std::nullopt;
    });
    effects_->playSound(QStringLiteral("tick"), 0, 0.5);
    if (searchOpen) closeSearch();
    if (notesOpen) closeNotes();
    kit::withAnimation(defaultSpring, [&] {
        hover = false;
        pull = 0;
    });
}

void Island::tick(bool second) {
    Published<double>& x = second ? sat2X : satX;
    TimerHandle& hide = second ? sat2Hide : satHide;
    // A satellite that returns within the half second would otherwise lose its linger flag to the
    // old timer.
    hide.cancel();
    // The first satellite needs one bubble kind, the second needs two.
    if (bubbleKinds().size() >= (second ? 2 : 1)) {
        (second ? sat2Linger : satLinger) = true;
        animate(0.5, 0.68, [&] { x = 8; });
    } else {
        // The resting place lies 10 beyond the satellite's own size: with satD() at 32, x becomes
        // -42.
        animate(0.34, 0.94, [&] { x = -10 - satD(); });
        // Keeps drawing the last kind while it slides out.
        hide = later(*this, 0.5, [second](Island& m) { (second ? m.sat2Linger : m.satLinger) = false; });
    }
}

void Island::tickSatellite() {
    tick(false);
}
void Island::tickSatellite2() {
    tick(true);
}

}  // namespace ostrel
