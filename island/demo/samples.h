// The sample data of the scene renders: notes, music, levels, live activities, calls and files.
#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "island/core/records.h"

namespace ostrel {

namespace samples {

// The banner notes: four from one family chat, a short reply-able text and a long one.
QList<NoteInfo> familyNotes();
NoteInfo quillNote();
NoteInfo cafeNote();
inline const QString quillReply = QStringLiteral("Yes please, oat flat white");

// The notes list at the sample clock (seconds since 1970), newest first.
QList<NoteInfo> notesList(double now);
// Sorted by time, newest first; equal times keep their order.
QList<NoteInfo> newestFirst(QList<NoteInfo> notes);
// The list with note "8" carrying its long text.
QList<NoteInfo> withLongLease(const QList<NoteInfo>& notes);
// The list with note "3" turned into its three-line thread, expanded as the host link expands one.
QList<NoteInfo> withQuillThread(const QList<NoteInfo>& notes);
// The group keys of two conversations in the list.
QString quillGroup();
QString thursdayCrewGroup();

// Music.
NowPlayingInfo phoneSong();
NowPlayingInfo macOnlySong();  // the phone song as the Mac-only edition plays it
NowPlayingInfo macSong();
NowPlayingInfo macVideo();

// The level indications, in the order they are shown.
QList<HudInfo> levels();
// "hud-" + kind + "-" + the value in percent.
QString levelName(const HudInfo& hud);

// The live activities with their scene ids; times from the sample clock in milliseconds.
QList<std::pair<QString, LiveInfo>> lives(double nowMs);
// The running activities beside the open notes list.
TransferInfo photoTransfer();
LiveInfo rideBubble();

// The whole-island scenes.
CallInfo activeCall(double now);  // began 83 s before the sample clock
CallInfo ringingCall(double now);
TransferInfo tripTransfer();
NoteInfo bakeryNote(double now);

}  // namespace samples

}  // namespace ostrel
