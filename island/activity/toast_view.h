// The toast: a symbol on an accent disc, a title and a second line; the last toast stays drawn while
// the island takes the face away.
#pragma once

#include "island/kit/view.h"

namespace ostrel {

class Island;

struct ToastView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes
};

}  // namespace ostrel
