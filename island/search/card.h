// The search panel's section heading and the faint rounded container of its answer cards.
#pragma once

#include <QString>

#include "island/kit/view.h"

namespace ostrel {

// A heading drawn in small spaced capitals.
struct Label {
    QString text;
    operator kit::View() const;  // NOLINT: used where a view goes
};

// The content inset by 12 points, spanning the whole width, on a faint panel with a hairline edge.
struct Card {
    kit::View c;
    operator kit::View() const;  // NOLINT
};

}  // namespace ostrel
