// The scene script's stretches: each puts the one model into a scene's state, field by field, and
// renders it; each scene starts from what the one before left.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "island/core/records.h"
#include "island/demo/scene_renderer.h"

namespace ostrel {

class Island;

struct SceneRun {
    Island& m;
    SceneRenderer& renderer;
    bool macOnly = false;
    QImage cover;
    QImage videoFrame;
    double now = 0;                        // the sample clock, read as the notes list is built
    QList<NoteInfo> pillNotes;             // the notes list, kept through the pill reset
    std::optional<NowPlayingInfo> keptNp;  // the phone item and artwork before the Mac video
    std::optional<QImage> keptArt;

    void save(const QString& name, double width, const std::function<kit::View()>& view) {
        renderer.save(name, width, view);
    }
    // The whole island as a pill, h tall and w wide, saved as "pill-" + name.
    void pill(const QString& name, double h, double w);
};

// Scenes 1-14 and 24-43: banners, satellites, the notes list, the pull, the way back from search, the
// send prompt and calls.
void bannerScenes(SceneRun& run);
void satelliteScenes(SceneRun& run);
void notesListScenes(SceneRun& run);
void pullScenes(SceneRun& run);
void shotAskScene(SceneRun& run);
void callScenes(SceneRun& run);

// Scenes 15-23, 44-61, 80-82 and 85: levels, music and live activities.
void levelScenes(SceneRun& run);
void phoneMusicScenes(SceneRun& run);
void liveScenes(SceneRun& run);
void macVideoScenes(SceneRun& run);
void macWithoutArtScene(SceneRun& run);

// Scenes 62-79, 83-84, 86-94: the pills, the upgrade moment and the edition's panels.
void pillReset(SceneRun& run);
void firstPills(SceneRun& run);     // 62-79
void videoPills(SceneRun& run);     // 83-84
void closingPills(SceneRun& run);   // 86-89
void editionScenes(SceneRun& run);  // 90-94, with the sample files on the shelf

// Every scene of the catalogue in order, with the sample files made before the last five.
void runScenes(SceneRun& run);

}  // namespace ostrel
