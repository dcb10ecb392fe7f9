// The live badge and the ticking live text.
#include "island/activity/live_glyph.h"

#include "island/activity/live_rules.h"
#include "island/core/theme.h"

namespace ostrel {

using namespace kit;

LiveGlyph::operator View() const {
    const QString name = glyph(a);
    return ZStack({Fill(Shape::circle(), Color::from(a.done ? good : a.color)),
                   Symbol(name)
                       .font(Font::system(size * 0.48, Font::bold))
                       .foreground(Color::white())
                       .contentTransition(ContentTransition::replace)
                       // A host write may come without an animation; the swap still plays.
                       .animation(Animation::spring(), name)})
        .frame(size, size);
}

View LiveValue(const LiveInfo& a, std::function<View(const QString&)> dress) {
    return TimelineView(Schedule::periodic(1), [a, dress](double now) { return dress(value(a, now)); });
}

View rolling(const LiveInfo& a, const View& text, const QString& shown) {
    return text
        .contentTransition(a.endsAt > 0 ? ContentTransition::numericDown : ContentTransition::numericUp)
        .animation(Animation::spring(0.4, 0.8), shown);
}

}  // namespace ostrel
