// The frames a scene puts around a bare view so that it looks as it does inside the island.
#pragma once

#include "island/kit/view.h"

namespace ostrel {

class Island;

namespace scene {

// An opened-island view under the 44-point bar inside the opened outline; below 400 points it is cut.
kit::View np(const kit::View& opened);
// The notes list inside the notes panel outline, cut at clipHeight.
kit::View panel(const kit::View& list, double clipHeight);
// The whole island cut to the middle w points of the panel, h tall, on a mock desktop under its menu bar.
kit::View pill(Island& m, double h, double w);
// The upgrade moment of the phase on its black card, framed 540 × 212 in 600 × 230 on light grey.
kit::View upgradeFrame(Island& m, int phase);

// The smaller forms: a view inset above and below; a compact face beside the notch, 32 points tall;
// the island over a 320-point grey backdrop; the pull rail on the pulled island.
kit::View inset(const kit::View& view, double points);
kit::View compactFace(const kit::View& face);
kit::View onGrey(Island& m);
kit::View pulled(Island& m);

}  // namespace scene

}  // namespace ostrel
