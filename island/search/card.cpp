// Section heading and card container.
#include "island/search/card.h"

namespace ostrel {

using namespace kit;

// Builds the section heading and the answer cards' container from view modifiers alone, with no
// state of their own.
Label::operator View() const {
    return Text(text.toUpper())
        .font(Font::system(10, Font::semibold))
        .tracking(1)
        .foreground(Color::white(1, 0.4))
        .padding({.top = 12, .leading = 6, .bottom = 6});
}

Card::operator View() const {
    Frame wide;
    wide.maxWidth = infinity;
    wide.alignment = Alignment::leading;
    const Shape panel = Shape::roundedRectangle(16, CornerStyle::continuous);
    StrokeStyle hairline;
    hairline.width = 0.5;
    // The padding comes before the frame, so the inset lies inside the full width: a card 300 wide
    // leaves 276 for its content.
    return c.padding(12).frame(wide).background(
        ZStack({Fill(panel, Color::white(1, 0.035)), Stroke(panel, Color::white(1, 0.1), hairline)}));
}

}  // namespace ostrel
