// The notification banner: stacking per app, the per-app queue, the dwell timer, the peek gesture,
// and the notifications list kept in step with the host.
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "island/core/main_queue.h"
#include "island/model/island.h"
#include "island/model/timing.h"

namespace ostrel {

using M = Island::Mode;

// A note goes one of four ways: only a sound while the list is open, a new banner, onto the stack
// of the same app, or into the queue.
void Island::showNote(const NoteInfo& n) {
    if (notesOpen) {
        // The open list shows what the host's lists carry.
        effects_->playSound(QStringLiteral("tick"), 0.6, 0.55);
        return;
    }
    // The queue is checked as well because, between two banners, note is empty while groups still
    // wait. A note arriving then must not jump ahead of them.
    if (!note && noteQueue->isEmpty()) {
        present({n});
        return;
    }
    if (note && note->app == n.app) {
        ++shownCount;
        animate(0.42, 0.8, [&] {
            stack.edit([&](QList<NoteInfo>& s) { s.append(n); });
            note = n;
        });
        effects_->playSound(QStringLiteral("tick"), 0.6, 0.55);
        // Starts the dwell again; the running timer reads this time, so it need not be armed anew.
        noteSeen = timeSource().wallTime();
        return;
    }
    noteQueue.edit([&](QList<QList<NoteInfo>>& queue) {
        for (QList<NoteInfo>& group : queue) {
            // A group is created with one note and only grows, so first() is valid. Groups keep
            // the order in which their apps first arrived.
            if (group.first().app == n.app) {
                group.append(n);
                return;
            }
        }
        queue.append({n});
    });
}

void Island::present(const QList<NoteInfo>& group) {
    if (group.isEmpty()) return;
    // Queued notes are counted here, once they are shown, and not on arrival.
    shownCount += int(group.size());
    effects_->playSound(QStringLiteral("note"), 0.5, 1.0);
    animate(0.45, 0.74, [&] {
        stackOpen = false;
        noteOpen = false;
        notePull = 0;
        noteHold = 0;
        stack = group;
        note = group.last();
    });
    armNoteTimer();
}

// Checks every 0.25 s until the step returns false. While someone hovers, types or has the banner
// open, each tick moves noteSeen on, so the full dwell starts from the last such tick.
void Island::armNoteTimer() {
    noteTimer.cancel();
    noteSeen = timeSource().wallTime();
    noteTouched = false;
    noteTimer = repeatWhile(*this, 0.25, [](Island& m) {
        if (!m.note) return false;
        const double now = timeSource().wallTime();
        if (m.hover || m.typing || m.stackOpen || m.noteOpen) {
            m.noteTouched = true;
            m.noteSeen = now;
            return true;
        }
        // Longer for a bigger stack, shorter when others wait.
        double dwell = m.noteQueue->isEmpty() ? 4 : 3;
        // Three stacked notes with none waiting give 4 + 1 = 5 s, six would give 6.5 and are
        // capped at 5, and three with others waiting give 3 + 1 = 4.
        dwell = std::min(dwell + 0.5 * double(std::max<qsizetype>(m.stack->size() - 1, 0)), 5.0);
        if (now - m.noteSeen > dwell) {
            m.dropNote();
            return false;
        }
        return true;
    });
}

namespace {
// Leaves the stack in place, as the closing banner still draws from it.
void clearBanner(Island& m) {
    m.note = std::nullopt;
    m.stackOpen = false;
    m.noteOpen = false;
    m.notePull = 0;
    m.noteHold = 0;
}
}  // namespace

void Island::dropNote() {
    typing = false;
    noteTimer.cancel();
    if (!noteQueue->isEmpty()) {
        animate(0.3, 0.9, [&] { clearBanner(*this); });
        later(*this, 0.32, [](Island& m) {
            // Checked again after the delay: another drop in the gap may already have brought up
            // the next group.
            if (m.note || m.noteQueue->isEmpty()) return;
            // Copied before removeFirst() takes the group out of the queue.
            const QList<NoteInfo> next = m.noteQueue->first();
            m.noteQueue.edit([](QList<QList<NoteInfo>>& queue) { queue.removeFirst(); });
            m.present(next);
        });
    } else {
        animate(0.4, 0.86, [&] { clearBanner(*this); });
        // The stack stays while the closing banner draws it.
        later(*this, 0.45, [](Island& m) {
            // A banner that came up meanwhile owns the stack now, so it must not be emptied.
            if (!m.note) m.stack = QList<NoteInfo>();
        });
    }
    if (!searchOpen) effects_->takeKeys(false);
}

void Island::peekNote(double dy) {
    kit::withoutAnimation([&] {
        if (!notePeek) {
            notePeek = true;
            // Read before noteOpen is set, because an open banner has another height. Later calls
            // of the same peek keep this value.
            noteClosedH = size(M::note).height();
            noteHold = noteClosedH;
            notePull = 0;
            noteOpen = true;
        }
        // Until an open height has been measured, the closed height is the limit and any pull down
        // meets the rubber band.
        const double top =
            measured->contains(M::note) ? std::max(noteClosedH, measured->value(M::note)) : noteClosedH;
        double h = dy >= 0 ? noteClosedH + dy : noteClosedH;
        // Starts at 0 on the limit and grows ever slower: 40 past it adds 22 * ln 2, about 15.2.
        if (h > top) h = top + 22 * std::log((h - top) / 40 + 1);  // rubber band past the open height
        noteHold = h;
    });
}

void Island::endPeek(bool open) {
    if (!notePeek) return;
    notePeek = false;
    if (open)
        animate(0.4, 0.86, [&] { noteHold = 0; });
    else
        closePulledNote();
}

void Island::closePulledNote() {
    const double current = size(M::note).height();
    const double closed = noteClosedH > 0 ? noteClosedH : notchH + 80;
    kit::withoutAnimation([&] {
        // Pins the height on show first, so the closing animation starts from where the finger
        // left it.
        noteHold = current;
        notePull = 0;
    });
    notePeek = false;
    animate(0.36, 0.9, [&] { noteHold = closed; });
    later(*this, 0.4, [closed](Island& m) {
        // The banner may have been dropped during the animation.
        if (!m.noteOpen) return;
        // The closed banner is measured again from its closed height.
        kit::withoutAnimation([&] {
            m.noteOpen = false;
            m.measured.edit([&](QHash<Mode, double>& h) { h[M::note] = closed; });
            m.noteHold = 0;
        });
    });
}

void Island::setNotes(const QList<NoteInfo>& list) {
    QSet<QString> listed;
    for (const NoteInfo& n : list) listed.insert(n.key);
    // A hidden key is remembered only while the host still lists it; once it is gone, a later note
    // with that key shows again.
    hiddenKeys.intersect(listed);

    QList<NoteInfo> shown;
    for (const NoteInfo& n : list) {
        if (!hiddenKeys.contains(n.key)) shown.append(n);
    }
    notes = shown;

    if (fanApp &&
        std::none_of(shown.begin(), shown.end(), [&](const NoteInfo& n) { return n.stackKey() == *fanApp; }))
        fanApp = std::nullopt;
    if (replyKey &&
        std::none_of(shown.begin(), shown.end(), [&](const NoteInfo& n) { return n.key == *replyKey; }))
        replyKey = std::nullopt;
}

QList<Island::NoteGroup> Island::noteGroups() const {
    QList<NoteGroup> groups;
    QHash<QString, qsizetype> at;
    for (const NoteInfo& n : notes.get()) {
        const QString key = n.stackKey();
        auto found = at.constFind(key);
        if (found == at.constEnd()) {
            // The index is taken before the append, so it is that of the group about to be added.
            // Groups thus follow the first appearance of their key.
            found = at.insert(key, groups.size());
            groups.append({key, {}});
        }
        groups[*found].items.append(n);
    }
    return groups;
}

void Island::setCut(const QString& key, bool cut) {
    if (cutKeys->contains(key) == cut) return;
    // Views report cuts while they are laid out; the change waits for the next turn.
    QPointer<Island> weak(this);
    post([weak, key, cut] {
        // The model may be destroyed before the posted step runs; the QPointer is null then.
        if (!weak) return;
        weak->cutKeys.edit([&](QSet<QString>& keys) {
            if (cut)
                keys.insert(key);
            else
                keys.remove(key);
        });
    });
}

}  // namespace ostrel
