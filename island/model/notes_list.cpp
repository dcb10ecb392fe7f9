// The notifications list panel: opening and closing, clearing one, a group or all with undo, and
// opening a notification on the computer.
#include <QJsonObject>
#include <algorithm>

#include "island/core/format.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/model/timing.h"

namespace ostrel {

// Drives the notifications panel by changing model fields and pairing the changes with sounds,
// keyboard grabs and events to the host. Clearing one card or a group takes effect at once.
// Clearing all just stores a count in cleared and starts a timer; commitClear does the real
// removal, called by that timer or by closeNotes. Cleared keys go into hiddenKeys, so a host list
// that still holds them does not bring the notes back.
void Island::openNotes() {
    if (intro) return;
    if (macOnly) {
        notesPull = 0;
        openSearch();
        return;
    }
    fanApp = std::nullopt;
    replyKey = std::nullopt;
    notesPull = 0;
    animate(0.42, 0.8, [&] { notesOpen = true; });
    effects_->playSound(QStringLiteral("open"), 0, 1.0);
    effects_->takeKeys(true);
    effects_->escKey(true);
}

void Island::closeNotes() {
    // Closing ends the time for an undo. The false keeps the commit from calling closeNotes again.
    commitClear(false);
    effects_->escKey(false);
    typing = false;
    if (notesOpen) {
        kit::withAnimation(closeSpring, [&] { notesOpen = false; });
        // The closing list keeps its open group and reply field while it animates out.
        later(*this, 0.35, [](Island& m) {
            // A list reopened within 0.35 s keeps the group and reply field it has by then.
            if (m.notesOpen) return;
            m.fanApp = std::nullopt;
            m.replyKey = std::nullopt;
        });
    }
    effects_->takeKeys(false);
}

void Island::clearNote(const NoteInfo& n) {
    // Copied first, because n may be an element of notes, which the edit below removes.
    const QString base = n.baseKey();
    for (const NoteInfo& listed : notes.get()) {
        if (listed.baseKey() == base) hiddenKeys.insert(listed.key);
    }
    Wire::send(QJsonObject{{"e", "clear"}, {"key", base}});
    effects_->playSound(QStringLiteral("close"), 0, 0.6);
    animate(0.36, 0.86, [&] {
        notes.edit([&](QList<NoteInfo>& list) {
            list.removeIf([&](const NoteInfo& listed) { return listed.baseKey() == base; });
        });
        // The group stays open while another card with its stack key is left.
        if (fanApp && std::none_of(notes->begin(), notes->end(),
                                   [&](const NoteInfo& listed) { return listed.stackKey() == *fanApp; }))
            fanApp = std::nullopt;
    });
}

void Island::clearApp(const QString& key) {
    QStringList bases;
    for (const NoteInfo& listed : notes.get()) {
        if (listed.stackKey() != key) continue;
        hiddenKeys.insert(listed.key);
        // Lines of one card share a base key, so the host gets one event per card.
        if (!bases.contains(listed.baseKey())) bases << listed.baseKey();
    }
    for (const QString& base : bases) Wire::send(QJsonObject{{"e", "clear"}, {"key", base}});
    effects_->playSound(QStringLiteral("close"), 0, 0.6);
    animate(0.4, 0.86, [&] {
        notes.edit([&](QList<NoteInfo>& list) {
            list.removeIf([&](const NoteInfo& listed) { return listed.stackKey() == key; });
        });
        fanApp = std::nullopt;
    });
}

void Island::clearAll() {
    if (notes->isEmpty()) return;
    effects_->playSound(QStringLiteral("close"), 0, 1.0);
    animate(0.4, 0.86, [&] {
        // The notes stay in the list, so an undo has just this count to reset.
        cleared = int(notes->size());
        replyKey = std::nullopt;
        fanApp = std::nullopt;
    });
    clearTimer.cancel();
    clearTimer = later(*this, 4, [](Island& m) { m.commitClear(true); });
}

void Island::undoClear() {
    clearTimer.cancel();
    effects_->playSound(QStringLiteral("tick"), 0, 0.6);
    animate(0.4, 0.82, [&] { cleared = std::nullopt; });
}

void Island::commitClear(bool close) {
    clearTimer.cancel();
    if (!cleared) return;
    Wire::send(QJsonObject{{"e", "clearAll"}});
    // Read at commit time, before the list is emptied; the keys are gone after that.
    for (const NoteInfo& listed : notes.get()) hiddenKeys.insert(listed.key);
    notes = QList<NoteInfo>();
    cleared = std::nullopt;  // so that the commit inside closeNotes finds nothing pending
    if (close && notesOpen) closeNotes();
}

void Island::openNoteOnMac(const NoteInfo& n) {
    // Sent before closing, since closing can commit a clear-all and empty the list that n may
    // point into.
    Wire::send(QJsonObject{{"e", "openOnMac"}, {"key", n.baseKey()}});
    closeNotes();
}

}  // namespace ostrel
