// The scene run: sample phone and battery, the scenes in catalogue order, the sample files before
// the last five, and the exit status.
#include "island/demo/shots.h"

#include <cstdio>

#include "island/core/format.h"
#include "island/demo/sample_art.h"
#include "island/demo/sample_files.h"
#include "island/demo/scenes.h"
#include "island/model/island.h"
#include "island/model/process.h"

namespace ostrel {

// The order is part of the result, since the scenes pass state on through the model and the run.
// The send prompt needs the picture from phoneMusicScenes, calls and live activities need the
// clock from notesListScenes, and every pill needs pillReset.
void runScenes(SceneRun& run) {
    bannerScenes(run);
    satelliteScenes(run);
    levelScenes(run);
    phoneMusicScenes(run);
    notesListScenes(run);
    pullScenes(run);
    shotAskScene(run);
    callScenes(run);
    liveScenes(run);
    pillReset(run);
    firstPills(run);
    macVideoScenes(run);
    videoPills(run);
    macWithoutArtScene(run);
    closingPills(run);
    // The shelf is filled only now, so the pills before it are drawn without the sample files.
    run.m.shelf = makeSampleFiles(run.cover);
    editionScenes(run);
}

// Fixes the phone, both batteries and the sound before any view is built, so the pictures do not
// depend on a connected device.
void shots(const QString& folder) {
    Island& m = model();
    m.sound = false;
    shooting = true;
    FoldInfo phone;
    phone.battery = 82;
    phone.charging = false;
    phone.model = QStringLiteral("Z Fold8");
    phone.home = true;
    phone.net = QStringLiteral("Home");
    m.fold = phone;
    m.macBattery = 64;

    // The run holds the renderer by reference, so the renderer is declared first and still has its
    // missed list when the scenes are done.
    SceneRenderer renderer(folder, macOnly);
    SceneRun run{.m = m,
                 .renderer = renderer,
                 .macOnly = macOnly,
                 .cover = sampleCover(),
                 .videoFrame = sampleVideoFrame()};
    runScenes(run);

    if (!renderer.missed().isEmpty()) {
        std::fprintf(stderr, "ostrelisland: %lld scenes were not written to %s (the first: %s)\n",
                     static_cast<long long>(renderer.missed().size()), qPrintable(folder),
                     qPrintable(renderer.missed().first()));
        // Both ways out go through endProcess because the function is declared never to return.
        // One missed scene is enough for status 1, though all the others have been attempted by
        // then.
        endProcess(1);
    }
    endProcess(0);
}

}  // namespace ostrel
