// The keyword answer of the search panel as one card: batteries, where the phone is, its photos, or a
// contact to write to.
#pragma once

#include <QString>

#include "island/core/records.h"
#include "island/kit/box.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

struct AnswerView {
    Island& m;
    Answer a;
    operator kit::View() const;  // NOLINT: used where a view goes

    // Sends the trimmed reply to the person of a person answer, then empties the box, closes search,
    // plays "sent" and confirms with a toast; an empty reply does nothing.
    static void send(Island& m, const Answer& a, kit::Box<QString>& reply);
};

}  // namespace ostrel
