// The level, music and live-activity scenes.
#include "island/core/time_source.h"
#include "island/demo/samples.h"
#include "island/demo/scene_frames.h"
#include "island/demo/scene_views.h"
#include "island/demo/scenes.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

namespace {

// The view is built inside the lambda, not before it, because the renderer calls it once per pass
// and each pass must read the model as it then stands.
void saveNowPlaying(SceneRun& run, const QString& name, double width) {
    run.save(name, width, [&m = run.m] { return scene::np(scene::nowPlaying(m)); });
}

// The picture is 120 points wider than the notch, so its width follows the model's notchW instead
// of being fixed.
void saveMusicCompact(SceneRun& run, const QString& name) {
    run.save(name, run.m.notchW + 120, [&m = run.m] { return scene::compactFace(scene::musicCompact(m)); });
}

void saveLiveCompact(SceneRun& run, const QString& name) {
    run.save(name, run.m.notchW + 200, [&m = run.m] { return scene::compactFace(scene::liveCompact(m)); });
}

void saveLiveOpen(SceneRun& run, const QString& name) {
    run.save(name, 470, [&m = run.m] { return scene::np(scene::liveOpen(m)); });
}

// Edits the song inside the published optional. The check comes first because the edit
// dereferences the optional, which must hold a song.
void setPlaying(Published<std::optional<NowPlayingInfo>>& item, bool playing) {
    if (item) item.edit([playing](std::optional<NowPlayingInfo>& i) { i->playing = playing; });
}

}  // namespace

// The last level stays in m.hud when the loop ends; pillReset clears it before the pills are
// drawn.
void levelScenes(SceneRun& run) {
    Island& m = run.m;
    for (const HudInfo& level : samples::levels()) {
        m.hud = level;
        run.save(samples::levelName(level), m.notchW + 240,
                 [&m] { return scene::compactFace(scene::hud(m)); });
    }
}

// Both editions put their song in m.np and the cover in foldArt; the Mac-only edition sets and
// clears m.art as well. The song itself stays in the model afterwards, playing and without its
// cover.
void phoneMusicScenes(SceneRun& run) {
    Island& m = run.m;
    m.np = run.macOnly ? samples::macOnlySong() : samples::phoneSong();
    m.foldArt = run.cover;
    if (run.macOnly) m.art = run.cover;
    saveNowPlaying(run, "np-open", 480);

    setPlaying(m.np, false);
    saveNowPlaying(run, "np-paused", 460);

    setPlaying(m.np, true);
    saveMusicCompact(run, "np-closed");

    m.foldArt = std::nullopt;
    if (run.macOnly) m.art = std::nullopt;
    saveNowPlaying(run, "np-noart", 460);
}

// Needs run.now, which notesListScenes reads from the clock; before that it is 0. The samples take
// it multiplied by 1000.
void liveScenes(SceneRun& run) {
    Island& m = run.m;
    const auto lives = samples::lives(run.now * 1000);
    for (const auto& [id, live] : lives) {
        // Assigning a list of one replaces the activity before it, so each pair of pictures shows
        // a single activity.
        m.lives = QList<LiveInfo>{live};
        saveLiveCompact(run, "live-" + id + "-closed");
        saveLiveOpen(run, "live-" + id);
    }
    // The fixed positions 1, 2 and 4 rely on the order of the samples and on there being at least
    // five of them.
    m.lives = QList<LiveInfo>{lives[1].second, lives[2].second, lives[4].second};  // food, parcel, timer
    saveLiveOpen(run, "live-many");
    saveLiveCompact(run, "live-many-closed");
}

// Leaves the Mac video playing with its frame as artwork, because videoPills draws from that
// state. The values set aside here are put back only by macWithoutArtScene, so the three must run
// in this order.
void macVideoScenes(SceneRun& run) {
    Island& m = run.m;
    run.keptNp = m.np;
    run.keptArt = m.art;
    m.np = std::nullopt;
    m.art = run.videoFrame;
    m.macNP = samples::macVideo();
    m.lastPlayed = timeSource().wallTime();
    saveNowPlaying(run, "np-mac-video", 480);

    setPlaying(m.macNP, false);
    saveNowPlaying(run, "np-mac-video-paused", 460);

    setPlaying(m.macNP, true);
    saveMusicCompact(run, "np-mac-video-closed");
}

// Turns the video left by macVideoScenes into a podcast without artwork. If there is no Mac item
// the edits are skipped.
void macWithoutArtScene(SceneRun& run) {
    Island& m = run.m;
    m.art = std::nullopt;
    // Five changes, each reported on its own.
    const std::function<void(NowPlayingInfo&)> changes[] = {
        [](NowPlayingInfo& i) { i.pkg = QStringLiteral("com.apple.podcasts"); },
        [](NowPlayingInfo& i) { i.site.clear(); },
        [](NowPlayingInfo& i) { i.app = QStringLiteral("Podcasts"); },
        [](NowPlayingInfo& i) { i.title = QStringLiteral("Episode 112: Night trains"); },
        [](NowPlayingInfo& i) { i.artist = QStringLiteral("Slow Travel"); },
    };
    for (const auto& change : changes) {
        if (m.macNP) m.macNP.edit([&](std::optional<NowPlayingInfo>& i) { change(*i); });
    }
    saveNowPlaying(run, "np-mac-noart", 460);

    // Ends what macVideoScenes began: the Mac item goes and the kept item and artwork return. In
    // the order of runScenes the kept item is empty, since pillReset has already cleared m.np.
    m.macNP = std::nullopt;
    m.np = run.keptNp;
    m.art = run.keptArt;
}

}  // namespace ostrel
