// The notification, satellite, pull, send-prompt and call scenes.
#include <QDir>
#include <QUrl>

#include "island/core/time_source.h"
#include "island/demo/samples.h"
#include "island/demo/scene_frames.h"
#include "island/demo/scene_views.h"
#include "island/demo/scenes.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/notes/notes_view.h"

namespace ostrel {

using namespace kit;

namespace {

constexpr double bannerWidth = 440;
constexpr double panelWidth = 460;
// The list is laid out at its full height and only the picture is cut here, so a longer list does
// not make a taller image.
constexpr double noteListClip = 900;

// Banners get 14 points of black above and below, since the renderer adds no margin of its own.
void saveBanner(SceneRun& run, const QString& name) {
    run.save(name, bannerWidth, [&m = run.m] { return scene::inset(scene::banner(m), 14); });
}

void saveNotes(SceneRun& run, const QString& name) {
    run.save(name, panelWidth, [&m = run.m] { return scene::panel(scene::notesList(m), noteListClip); });
}

void saveOnGrey(SceneRun& run, const QString& name) {
    run.save(name, PW, [&m = run.m] { return scene::onGrey(m); });
}

}  // namespace

// Shows each kind of banner in turn. Between kinds the note is dropped and the fields it leaves
// are emptied, so that the next showNote starts from no banner and does not join the former one.
void bannerScenes(SceneRun& run) {
    Island& m = run.m;
    for (const NoteInfo& n : samples::familyNotes()) m.showNote(n);
    saveBanner(run, "note-stack");

    m.stackOpen = true;
    saveBanner(run, "note-stack-open");

    m.dropNote();
    m.stack = QList<NoteInfo>();
    m.note = std::nullopt;
    m.showNote(samples::quillNote());
    // shotTyped is not a field of the model, so no reset of the model clears it; it is emptied
    // right after the picture to keep the typed reply out of later banners.
    shotTyped = samples::quillReply;
    saveBanner(run, "note-short");
    shotTyped.clear();

    m.dropNote();
    m.note = std::nullopt;
    m.showNote(samples::cafeNote());
    saveBanner(run, "note-long");

    m.noteOpen = true;
    saveBanner(run, "note-long-open");
    m.noteOpen = false;
    m.dropNote();
    m.note = std::nullopt;
    m.stack = QList<NoteInfo>();
}

// Walks through the satellites beside the island: first a call with the notes open, then three at
// once, then the notes lifting away. The hasNotch flag is turned off for single pictures and back
// on at once, as the following scenes expect a notch.
void satelliteScenes(SceneRun& run) {
    Island& m = run.m;
    m.call.edit([](CallInfo& c) {
        c.state = QStringLiteral("active");
        c.name = QStringLiteral("Suvi");
    });
    m.notesOpen = true;
    m.satX = 8;
    saveOnGrey(run, "bubble-call");

    m.call.edit([](CallInfo& c) { c.muted = true; });
    saveOnGrey(run, "bubble-call-muted");

    m.call.edit([](CallInfo& c) { c.muted = false; });
    m.hasNotch = false;
    saveOnGrey(run, "bubble-call-pill");
    m.hasNotch = true;

    m.notesOpen = false;
    m.transfer = samples::photoTransfer();
    m.lives = QList<LiveInfo>{samples::rideBubble()};
    m.satX = 8;
    m.sat2X = 8;
    saveOnGrey(run, "bubbles-three");

    m.hasNotch = false;
    saveOnGrey(run, "bubbles-three-pill");
    m.hasNotch = true;

    m.transfer = std::nullopt;
    m.lives = QList<LiveInfo>();
    m.sat2X = -40;
    m.notesOpen = true;
    // Only hideLift changes between these pictures, and its value ends the name, so a lift of 80
    // is saved as "collapse-80".
    for (int lift : {0, 80, 160, 220}) {
        m.hideLift = lift;
        saveOnGrey(run, "collapse-" + QString::number(lift));
    }
    m.hideLift = 0;
    m.notesOpen = false;
    // Only the state is emptied here; the name stays in the call until callScenes assigns a whole
    // new one.
    m.call.edit([](CallInfo& c) { c.state.clear(); });
    m.satX = -200;
}

void notesListScenes(SceneRun& run) {
    Island& m = run.m;
    // Laid out whole, never in a scroller, for the rest of the run.
    NotesView::cap = 4000;
    // This one reading dates the notes here and the calls and live activities of later scenes, so
    // this function has to run before callScenes, liveScenes and firstPills.
    run.now = timeSource().wallTime();
    m.setNotes(samples::notesList(run.now));
    saveNotes(run, "notes-list");

    m.setNotes(samples::withLongLease(m.notes));
    saveNotes(run, "notes-long");

    m.openKeys = QSet<QString>{QStringLiteral("8")};
    saveNotes(run, "notes-long-open");
    m.openKeys = QSet<QString>();
    // Taken after the long note was added and before the thread, so the scenes from the fan onward
    // show the long note but not the thread.
    const QList<NoteInfo> restore = m.notes;

    m.setNotes(samples::withQuillThread(m.notes));
    saveNotes(run, "notes-thread");

    m.fanApp = samples::quillGroup();
    saveNotes(run, "notes-thread-open");
    m.fanApp = std::nullopt;
    m.openKeys = QSet<QString>();
    m.setNotes(restore);

    // The fan shows one group spread out with a reply begun on the note whose key is "1"; both are
    // cleared together afterwards.
    m.fanApp = samples::thursdayCrewGroup();
    m.replyKey = QStringLiteral("1");
    saveNotes(run, "notes-fan");
    m.fanApp = std::nullopt;
    m.replyKey = std::nullopt;

    m.cleared = 9;
    saveNotes(run, "notes-cleared");
    m.cleared = std::nullopt;

    m.notesOpen = true;
    m.notesPull = 190;
    m.searchArmed = true;
    // The padding makes room below the list for the stretch of the pull, and the overlay comes
    // after it so that the tail sits at the bottom of that added room. In the opposite order it
    // would lie over the foot of the panel.
    run.save("notes-pull", panelWidth, [&m] {
        return scene::panel(scene::notesList(m), noteListClip)
            .padding(bottomEdge, m.notesStretch())
            .overlay(scene::notesPullTail(m), Alignment::bottom);
    });

    m.notesOpen = false;
    m.notesPull = 0;
    m.searchArmed = false;
    // The list is put back after the empty picture because pillReset later copies m.notes for the
    // pills.
    const QList<NoteInfo> kept = m.notes;
    m.notes = QList<NoteInfo>();
    saveNotes(run, "notes-empty");
    m.notes = kept;
}

void pullScenes(SceneRun& run) {
    Island& m = run.m;
    // The last two distances differ by one point, 285 and 286, and show the two sides of arming:
    // the search is armed in "pull-2" alone.
    const std::pair<const char*, double> pulls[] = {
        {"pull-0", 50}, {"pull-1", 124}, {"pull-2-hold", 285}, {"pull-2", 286}};
    for (const auto& [name, distance] : pulls) {
        // The names are plain character pointers, so they are wrapped to compare their text; a
        // bare == would compare addresses.
        m.searchArmed = QLatin1String(name) == QLatin1String("pull-2");
        m.pull = distance;
        run.save(name, 320, [&m] { return scene::pulled(m); });
    }
    m.pull = 0;
    m.searchArmed = false;

    // std::pair turns both literals into character pointers, which gives the two entries the one
    // type a braced list needs.
    for (const auto& [name, lift] :
         {std::pair{"search-back-up-half", 55}, std::pair{"search-back-up", 120}}) {
        m.searchLift = lift;
        run.save(name, 460, [&m] { return scene::backToNotes(m).frame(460, 70).background(Color::black()); });
    }
    m.searchLift = 0;
}

void shotAskScene(SceneRun& run) {
    Island& m = run.m;
    // The prompt shows the first music picture as the screenshot it offers to send.
    m.shotAsk = QUrl::fromLocalFile(QDir(run.renderer.folder()).absoluteFilePath("np-open.png"));
    run.save("shot-ask", 420, [&m] { return scene::inset(scene::shotAsk(m), 16); });
    m.shotAsk = std::nullopt;
}

void callScenes(SceneRun& run) {
    Island& m = run.m;
    m.call = samples::ringingCall(run.now);
    run.save("call-ringing", 450, [&m] { return scene::np(scene::ringing(m)); });

    m.call = samples::activeCall(run.now);
    run.save("call-compact", m.notchW + 190, [&m] { return scene::compactFace(scene::callCompact(m)); });
    run.save("call-open", 470, [&m] { return scene::np(scene::callOpen(m)); });

    // Both switches are set in one edit, so the model goes from neither to both without a state
    // between.
    m.call.edit([](CallInfo& c) {
        c.muted = true;
        c.speaker = true;
    });
    run.save("call-open-muted", 470, [&m] { return scene::np(scene::callOpen(m)); });
    // A fresh call clears the name, the mute and the speaker along with the state, so nothing of
    // it reaches later scenes.
    m.call = CallInfo{};
}

}  // namespace ostrel
