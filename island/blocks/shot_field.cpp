// The demo text field.
#include "island/blocks/shot_field.h"

#include "island/core/theme.h"

namespace ostrel {

using namespace kit;

// Places the text or placeholder, the caret and a flexible spacer in one row, so that the spacer
// takes the spare width and the other two stay at the leading edge; an empty text gives the
// placeholder in 40% white.
ShotField::operator View() const {
    const bool typed = !text.isEmpty();
    const View shown = Text(typed ? text : placeholder)
                           .foreground(Color::white(1, typed ? 1 : 0.4))
                           .lineLimit(1)
                           .tag(QStringLiteral("shotField.text"));
    const View caret = Fill(Shape::roundedRectangle(1, CornerStyle::continuous), Color::from(accent))
                           .frame(2, size + 4)
                           .tag(QStringLiteral("shotField.caret"));
    return HStack({shown, caret, Spacer(0)}, 1, VAlign::center).font(Font::system(size));
}

}  // namespace ostrel
