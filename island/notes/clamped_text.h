// The notification texts shared by the banner and the notes list: a text clamped to a number of lines
// that says whether the clamp hid anything, and a whole text that scrolls above a height cap.
//
// ClampedText tells onCut whether the text is cut at the width it is given, on its first layout and
// on every change; callers keep the flag in the model (Island::setCut), which defers the write to the
// next turn, so reporting during layout is safe. FullText's text can be selected and copied.
#pragma once

#include <QString>
#include <functional>

#include "island/kit/view.h"

namespace ostrel {

struct ClampedText {
    QString text;
    kit::Font font;
    kit::Color color;
    int lines = 1;
    std::function<void(bool cut)> onCut;
    operator kit::View() const;  // NOLINT: used where a view goes
};

// White at 0.86 in the system font of size, as tall as it needs; in a scroller cap points high once
// it is measured taller than cap.
struct FullText {
    QString text;
    double size = 13;
    double cap = 0;
    operator kit::View() const;  // NOLINT
};

}  // namespace ostrel
