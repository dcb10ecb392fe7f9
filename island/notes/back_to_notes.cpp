// The back-to-notes indicator.
#include "island/notes/back_to_notes.h"

#include <algorithm>

#include "island/blocks/ring.h"
#include "island/core/theme.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

// Two distances, the pull down and the push up, are turned into a Look, and the view operator
// draws the capsule from that Look alone. look is static and keeps nothing, so the same pair gives
// the same result and the thresholds can be checked without a view. The operator reads both
// distances from the model each time it builds the view. Three stages follow one another: still
// moving, ready to go back, and, for a push, ready to hide.
BackToNotes::Look BackToNotes::look(double pull, double lift) {
    Look l;
    l.up = lift > 0;
    l.hide = lift >= Island::hideFromSearch;
    // The larger distance fills the ring, and the cap keeps it at one full turn. With no lift, a
    // pull of half Island::backToNotes gives 0.5, and a pull of twice that distance gives 1, not
    // 2.
    l.p = std::min(std::max(pull, lift) / Island::backToNotes, 1.0);
    l.ready = l.p >= 1;
    // hide is tested before ready, because a push that is long enough to hide can have filled the
    // ring as well, and the checkmark would then win.
    l.icon = l.hide    ? QStringLiteral("chevron.up")
             : l.ready ? QStringLiteral("checkmark")
             : l.up    ? QStringLiteral("arrow.up")
                       : QStringLiteral("arrow.down");
    l.title = l.hide ? QStringLiteral("Hide") : QStringLiteral("Notifications");
    if (l.hide)
        l.second = QStringLiteral("Let go to put it away");
    else if (l.ready)
        l.second = l.up ? QStringLiteral("Let go to go back \u00B7 push on to hide")
                        : QStringLiteral("Let go to go back");
    else
        l.second = l.up ? QStringLiteral("Keep pushing up") : QStringLiteral("Keep pulling down");
    return l;
}

BackToNotes::operator View() const {
    const Look l = look(m.searchPull, m.searchLift);
    // The scale and its spring hang on ready rather than on p, so the ring pops once as it fills
    // and not with every small movement.
    const View ring =
        ZStack({View(Ring{l.p, 3, Color::white(1, 0.18), l.ready ? Color::white() : Color::from(sysBlue)}),
                Symbol(l.icon).font(Font::system(10, Font::bold)).foreground(Color::white())})
            .frame(24, 24)
            .tag(QStringLiteral("back.ring"))
            .scaleEffect(l.ready ? 1.12 : 1.0)
            .animation(Animation::spring(0.3, 0.55), l.ready);
    const View words = VStack({Text(l.title)
                                   .font(Font::system(13, Font::semibold))
                                   .contentTransition(ContentTransition::opacity)
                                   .tag(QStringLiteral("back.title")),
                               Text(l.second)
                                   .font(Font::system(11))
                                   .foreground(Color::white(1, l.ready ? 0.85 : 0.55))
                                   .tag(QStringLiteral("back.second"))},
                              1, HAlign::leading);
    Insets inset;
    inset.leading = 10;
    inset.trailing = 16;
    const Shape capsule = Shape::capsule(CornerStyle::continuous);
    StrokeStyle edge;
    edge.width = 1;
    // The order of modifiers matters: the inset lies inside the capsule, while the last padding
    // comes after the background and so becomes a gap of 14 below it.
    return HStack({ring, words}, 10, VAlign::center)
        .padding(inset)
        .frame(unset, 42)
        .background(
            Fill(capsule, Color::white(l.ready ? 0.22 : 0.13)).shadow(Color::rgb(0, 0, 0, 0.5), 14, 0, 4))
        .overlay(StrokeBorder(capsule, Color::white(1, l.ready ? 0.35 : 0.14), edge))
        .animation(Animation::easeOut(0.15), l.ready)
        .animation(Animation::easeOut(0.15), l.hide)
        .tag(QStringLiteral("back"))
        .padding(bottomEdge, 14);
}

}  // namespace ostrel
