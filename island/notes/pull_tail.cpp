// The notes pull tail.
#include "island/notes/pull_tail.h"

#include <algorithm>

#include "island/core/theme.h"
#include "island/model/island.h"
#include "island/notes/pulse_ring.h"

namespace ostrel {

using namespace kit;

namespace {

// Draws a column of three small dots and a search dot beside two lines of text, computed from the
// island's pull and armed flag whenever the view is built. The pull becomes a fraction capped at 1
// that lights the small dots and brightens the words, while being armed switches the search dot
// and the hint. It keeps no state of its own and writes nothing back to the island.
const Animation pop = Animation::spring(0.34, 0.5);

View smallDot(int i, double p) {
    // At p = 0.6 dots 0 and 1 are lit (0.25 and 0.5), and dot 2 still waits for 0.75.
    const bool lit = (i + 1) / 4.0 <= p;  // at 25, 50 and 75 percent of the pull
    return Fill(Shape::circle(), Color::white(1, lit ? 0.9 : 0.16))
        .frame(5, 5)
        .tag(QStringLiteral("tail.dot.%1").arg(i))
        .scaleEffect(lit ? 1.0 : 0.55)
        .shadow(Color::white(1, lit ? 0.45 : 0), 3)
        .animation(pop, lit);
}

View searchDot(bool armed) {
    const Color blue = Color::from(sysBlue);
    std::vector<View> layers;
    // The ring goes in first so that the dot is drawn over it.
    if (armed) layers.push_back(View(PulseRing{blue}).tag(QStringLiteral("tail.ring")));
    layers.push_back(Fill(Shape::circle(), armed ? blue : Color::white(1, 0.22))
                         .frame(11, 11)
                         .tag(QStringLiteral("tail.search"))
                         .scaleEffect(armed ? 1.15 : 0.8)
                         .shadow(blue.opacity(armed ? 0.8 : 0), 9));
    // The fixed frame keeps the column's spacing the same whether or not the 25-point ring is
    // there.
    return ZStack(std::move(layers)).frame(34, 18).animation(pop, armed);
}

}  // namespace

QString NotesPullTail::hint(double progress, bool armed) {
    if (armed) return QStringLiteral("Let go to search");
    return progress >= 1 ? QStringLiteral("Hold to search") : QStringLiteral("Keep pulling");
}

NotesPullTail::operator View() const {
    const double pull = m.notesPull;
    const double p = std::min(pull / Island::listSearch, 1.0);
    // The flag counts only at the full pull: as soon as the pull drops below listSearch, the dot
    // and the hint fall back even if searchArmed is still set.
    const bool armed = pull >= Island::listSearch && m.searchArmed;

    const View dots =
        VStack({smallDot(0, p), smallDot(1, p), smallDot(2, p), searchDot(armed)}, 7, HAlign::center);
    const View words = VStack({Text(QStringLiteral("Search"))
                                   .font(Font::system(12.5, Font::semibold))
                                   .foreground(Color::rgb(0.42, 0.71, 1.0)),
                               Text(hint(p, armed))
                                   .font(Font::system(10.5))
                                   .foreground(Color::white(1, 0.5))
                                   .tag(QStringLiteral("tail.hint"))},
                              1, HAlign::leading);
    // The row is 156 wide; 61 to the right puts the dot column on the island's centre line.
    return HStack({dots.frame(34, unset), words.frame(110, unset, Alignment::leading)
                                              .padding(bottomEdge, -6)
                                              .tag(QStringLiteral("tail.words"))
                                              .opacity(0.35 + 0.65 * p)},
                  12, VAlign::bottom)
        .offset(61, 0)
        .padding(bottomEdge, 14)
        .tag(QStringLiteral("tail"))
        .opacity(std::min(pull / 20, 1.0));
}

}  // namespace ostrel
