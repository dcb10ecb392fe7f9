// The phone call's faces: the incoming call with its ring, and the running call closed and opened.
#pragma once

#include "island/kit/view.h"

namespace ostrel {

class Island;

// Caller, decline and answer; the ring plays while the call rings.
struct RingingView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes

    // Plays the ring now and every 2.4 s while the call rings, on one loop for the process: a loop
    // that runs already is left to ring on. Nothing rings while demo scenes render.
    static void ring(Island& m);
};

// Beside the notch: the caller's avatar and the running clock; the mute sign and the voice bars.
struct CallCompact {
    Island& m;
    operator kit::View() const;  // NOLINT
};

// Caller, clock, and the mute, speaker and end buttons.
struct CallOpen {
    Island& m;
    operator kit::View() const;  // NOLINT
};

}  // namespace ostrel
