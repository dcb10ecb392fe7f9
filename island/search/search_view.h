// The search and ask-your-phone panel: the field, the keyword answer and the result rows.
#pragma once

#include <QString>

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

struct SearchView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes

    // The answer card's identity: one card per kind, and per contact for person answers.
    static QString answerKey(const Answer& a);
};

}  // namespace ostrel
