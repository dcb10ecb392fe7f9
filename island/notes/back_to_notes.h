// The indicator at the bottom of the search panel while it is pulled down (back to the notes) or
// pushed up (back, or on past 230 points to hide): a ring that fills and two lines. It only draws.
#pragma once

#include <QString>

#include "island/kit/view.h"

namespace ostrel {

class Island;

struct BackToNotes {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes

    // What the indicator shows for a downward pull and an upward push.
    struct Look {
        bool up = false;     // pushing up
        bool hide = false;   // letting go now closes search
        double p = 0;        // ring fill, 0…1
        bool ready = false;  // letting go now leaves search
        QString icon, title, second;
    };
    static Look look(double pull, double lift);
};

}  // namespace ostrel
