// The root view of the island panel: the black island at the model's size in the notch or pill look,
// the content of the mode, the satellites and the pull indicators, and the pull gesture.
#pragma once

#include <QSizeF>

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

class IslandView {
public:
    // panel is the panel's size in points (PW × PH of the running program).
    IslandView(Island& m, QSizeF panel) : m_(m), panel_(panel) {}

    kit::View body() const;
    operator kit::View() const { return body(); }  // NOLINT: used where a view goes

    // The content view of a mode with the modifiers every content gets.
    kit::View content(Mode mode) const;

    // The pill floats this far under the top of the panel.
    static double pillY(QSizeF) { return 6.5; }
    // The drawn pill height.
    static double pillH(QSizeF size);

private:
    kit::View modeView(Mode mode) const;
    kit::View satellite(bool left, double w) const;

    Island& m_;
    QSizeF panel_;
};

}  // namespace ostrel
