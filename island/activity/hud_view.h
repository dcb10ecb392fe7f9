// The level HUD beside the notch: the volume, brightness or keyboard-light symbol and its level bar.
#pragma once

#include <QString>

#include "island/kit/view.h"

namespace ostrel {

class Island;
struct HudInfo;

struct HudView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes
};

// The symbol for a level; unknown kinds count as the volume.
QString hudIcon(const HudInfo& hud);

}  // namespace ostrel
