// The earlier notes of the banner's app: the pill in the banner's header that opens and closes them,
// and the list of them, whose rows open their own note on the phone and end the banner.
#pragma once

#include <QList>
#include <QString>

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

// "N more from App" with a chevron that turns while the stack is open; a click toggles it.
struct MorePill {
    Island& m;
    int count = 0;
    QString app;
    operator kit::View() const;  // NOLINT: used where a view goes
};

// One row per earlier note, oldest first; five or more sit in a 212-point scroller.
struct StackList {
    Island& m;
    QList<NoteInfo> items;
    operator kit::View() const;  // NOLINT
};

}  // namespace ostrel
