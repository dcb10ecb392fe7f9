// The still look-alike of a text field that demo renders draw in place of a live one.
#pragma once

#include <QString>

#include "island/kit/view.h"

namespace ostrel {

// The typed text (or the faint placeholder) and a steady accent caret after it, at the leading edge.
struct ShotField {
    QString text;
    QString placeholder;
    double size = 13;
    operator kit::View() const;  // NOLINT: used where a view goes
};

}  // namespace ostrel
