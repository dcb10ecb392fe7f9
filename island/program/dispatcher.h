// Applies each message of the host to the model: one kind per message, read leniently.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "island/core/records.h"
#include "island/core/wire.h"

namespace ostrel {

class Island;

// What the host's messages reach beyond the model. The program plugs in the parts that exist;
// an empty hook does nothing (an empty hasPowerSource means the computer has no battery).
struct HostHooks {
    std::function<bool()> hasPowerSource;
    std::function<void()> panelTrack;          // the pill setting changed
    std::function<void()> panelRescreen;       // the display setting changed
    std::function<void(const Message&)> pour;  // "pour", with the host's rectangle fields
    std::function<void()> pourEnd;
    std::function<void(const Message&)> setup;  // "setup", the whole message
    std::function<void(int count)> burst;       // "debug" with "burst"
};
HostHooks& hostHooks();

// Appends the note, or, when it has two or more thread lines, one note per line: newest line first,
// each older line one millisecond older, keyed by the note's key, U+0001 and the line's index.
void expandThread(QList<NoteInfo>& out, const NoteInfo& note);

// Main thread only. Messages of unknown kinds are ignored without a reply.
void apply(const Message& message);
void apply(Island& m, const Message& message);

}  // namespace ostrel
