// The transfer face beside the notch: what moves and which way, its percentage and a progress ring.
#pragma once

#include <QtGlobal>

#include "island/kit/view.h"

namespace ostrel {

class Island;

struct TransferCompact {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes
};

// The whole percentage, cut toward zero: only a finished transfer shows 100.
qint64 transferPercent(double p);

}  // namespace ostrel
