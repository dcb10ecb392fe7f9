// The pill scenes of a screen without a notch, the upgrade moment and the edition's panels.
#include "island/core/time_source.h"
#include "island/demo/samples.h"
#include "island/demo/scene_frames.h"
#include "island/demo/scene_views.h"
#include "island/demo/scenes.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

// The "pill-" prefix means the renderer's phone-only test never matches a pill: "pill-call" does
// not start with "call". Pills of phone content must therefore be left out by the caller, as
// firstPills and closingPills do.
void SceneRun::pill(const QString& name, double h, double w) {
    renderer.save("pill-" + name, w, [this, h, w] { return scene::pill(m, h, w); });
}

namespace {

// A pill with the pointer over the island.
void hovered(SceneRun& run, const QString& name, double h, double w) {
    // The pointer flag is set for this one picture and cleared again, so the next pill is drawn
    // closed unless it asks for the same.
    run.m.hover = true;
    run.pill(name, h, w);
    run.m.hover = false;
}

// The first two cards share phase 0 and differ only in bridging, so the flag has to change between
// them. The number in a name is the scene's and not always the phase: "upgrade-1-lights" is phase
// 0, while "upgrade-3-name" is phase 3.
void upgradeScenes(SceneRun& run) {
    Island& m = run.m;
    auto saveCard = [&](const QString& name, int phase) {
        run.save(name, 600, [&m, phase] { return scene::upgradeFrame(m, phase); });
    };
    m.upgradeFrom = QStringLiteral("Tormaly");
    m.bridging = true;
    saveCard("upgrade-0-waiting", 0);
    m.bridging = false;
    saveCard("upgrade-1-lights", 0);
    saveCard("upgrade-2-meet", 1);
    saveCard("upgrade-3-name", 3);
    m.upgradeFrom = std::nullopt;
}

// The pills of phone content, which the Mac-only edition has none of.
void phonePills(SceneRun& run) {
    // Each pill shows the whole island, so every kind of content is removed before the next is
    // set; what stayed behind could appear in the following picture.
    Island& m = run.m;
    m.call = samples::activeCall(run.now);
    run.pill("call", 56, 560);
    hovered(run, "call-open", 220, 560);

    // Brings back the list that pillReset set aside. It stays in the model until the notes pill is
    // done, and notesOpen alone decides which pills in between have it open.
    m.setNotes(run.pillNotes);
    m.notesOpen = true;
    m.satX = 8;
    // The active call set above is still there, so this picture combines the open notes with the
    // call beside them.
    run.pill("call-bubble", 420, 640);
    m.notesOpen = false;
    m.satX = -200;

    m.call = samples::ringingCall(run.now);
    run.pill("ringing", 190, 560);
    m.call = CallInfo{};

    m.lives = QList<LiveInfo>{samples::lives(run.now * 1000)[1].second};  // the food order
    run.pill("live", 56, 560);
    hovered(run, "live-open", 240, 560);
    m.lives = QList<LiveInfo>();

    m.transfer = samples::tripTransfer();
    run.pill("transfer", 56, 560);
    m.transfer = std::nullopt;

    m.notesOpen = true;
    run.pill("notes", 420, 640);
    m.notesOpen = false;
    m.setNotes({});

    m.note = samples::bakeryNote(run.now);
    run.pill("note", 220, 560);
    m.note = std::nullopt;
}

}  // namespace

void pillReset(SceneRun& run) {
    Island& m = run.m;
    m.lives = QList<LiveInfo>();
    // The copy must come before setNotes empties the list below, as phonePills has no other source
    // for it.
    run.pillNotes = m.notes;
    m.np = std::nullopt;
    m.macNP = std::nullopt;
    m.setNotes({});
    // The fields from here on clear what earlier scenes may have left, among them the last level,
    // which levelScenes leaves in m.hud.
    m.hover = false;
    m.noteQueue = QList<QList<NoteInfo>>();
    m.note = std::nullopt;
    m.stack = QList<NoteInfo>();
    m.noteOpen = false;
    m.hud = std::nullopt;
    m.transfer = std::nullopt;
    m.call = CallInfo{};
    m.lives = QList<LiveInfo>();
    m.satX = -200;
    // A screen without a notch from here on, its menu bar as tall as the mock desktop's strip.
    m.hasNotch = false;
    m.notchH = 24;
    m.showPill = true;
}

// Expects the state pillReset leaves: the idle pill is drawn at once, with no content set. Each
// later block removes its own content, so the function also ends with an empty island.
void firstPills(SceneRun& run) {
    Island& m = run.m;
    run.pill("idle", 56, 360);
    hovered(run, "hover", 210, 520);
    upgradeScenes(run);
    if (!run.macOnly) phonePills(run);

    m.charging = 64;
    run.pill("charge", 56, 560);
    m.charging = std::nullopt;

    m.macNP = samples::macSong();
    m.lastPlayed = timeSource().wallTime();
    run.pill("music", 56, 560);
    hovered(run, "music-open", 240, 560);
    m.macNP = std::nullopt;
}

// Sets up nothing itself: it draws the playing video and its frame as macVideoScenes left them, so
// it has to run before macWithoutArtScene takes the artwork away.
void videoPills(SceneRun& run) {
    run.pill("music-mac-video", 56, 560);
    hovered(run, "music-mac-video-open", 220, 560);
}

// The phone song is drawn in the full edition only, and its item and cover are removed before the
// levels so that each level stands alone.
void closingPills(SceneRun& run) {
    Island& m = run.m;
    if (!run.macOnly) {
        m.np = samples::phoneSong();
        m.foldArt = run.cover;
        m.lastPlayed = timeSource().wallTime();
        run.pill("music-phone", 56, 560);
        hovered(run, "music-phone-open", 240, 560);
        m.np = std::nullopt;
        m.foldArt = std::nullopt;
    }
    m.hud = HudInfo{.kind = "volume", .value = 0.55};
    run.pill("hud", 56, 560);
    m.hud = std::nullopt;
    m.hud = HudInfo{.kind = "brightness", .value = 0.8};
    run.pill("hud-brightness", 56, 560);
    m.hud = std::nullopt;
}

void editionScenes(SceneRun& run) {
    Island& m = run.m;
    // The prefix keeps these five pictures of the two editions apart in a shared folder, and
    // neither prefix is one that the Mac-only edition leaves out.
    const QString p = run.macOnly ? QStringLiteral("mac") : QStringLiteral("full");
    run.save(p + "-glance", 440, [&m] { return scene::inset(scene::glance(m), 16); });
    run.save(p + "-shelf", 540, [&m] { return scene::inset(scene::shelf(m), 14); });

    m.dropTarget = run.macOnly ? QStringLiteral("shelf") : QStringLiteral("fold");
    run.save(p + "-drop", 560, [&m] { return scene::drop(m).frame(unset, 128); });
    m.dropTarget = QString();

    // The height is asked for when the view is built, not here, so the same lambda fits both the
    // results for "battery" and the empty query.
    auto search = [&m] { return scene::search(m).frame(unset, m.searchHeight()); };
    m.searchOpen = true;
    m.query = QStringLiteral("battery");
    run.save(p + "-search", 620, search);
    m.query = QString();
    run.save(p + "-search-empty", 620, search);
    m.searchOpen = false;
}

}  // namespace ostrel
