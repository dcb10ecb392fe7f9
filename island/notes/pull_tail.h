// The indicator at the bottom of the open notes list while it is pulled further toward search: three
// small dots and the search dot, with "Search" and what to do next. It only draws.
#pragma once

#include <QString>

#include "island/kit/view.h"

namespace ostrel {

class Island;

struct NotesPullTail {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes

    // "Keep pulling", "Hold to search" at the full pull, "Let go to search" once armed.
    static QString hint(double progress, bool armed);
};

}  // namespace ostrel
