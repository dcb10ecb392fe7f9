// The rail of eleven dots that grows under the notch while the resting island is pulled down, with
// the notifications step at dot 4 and the search step at dot 10. It only draws: the pull gesture
// owns the pull values.
#pragma once

#include <QString>

#include "island/kit/view.h"

namespace ostrel {

class Island;

struct PullRail {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes

    static constexpr int count = 11;
    static constexpr int s1 = 4;   // opens the notifications list
    static constexpr int s2 = 10;  // opens search once armed
    static constexpr double gap = 11;

    // How dot i looks at rail position k (in dots).
    struct Dot {
        bool lit = false;
        bool step = false;
        kit::Color fill;
        double size = 5;
        double scale = 1;
        kit::Color shadow;
        double shadowRadius = 0;
        double ringOpacity = 0;
    };
    static Dot dot(int i, double k, bool armed);

    // A step's two lines, beside the rail on the right (right true) or on the left; on slides it out.
    static kit::View label(const QString& title, const QString& sub, const kit::Color& color, bool on,
                           bool right);
};

}  // namespace ostrel
