// The access card: why the volume keys need the input trust, the wait for it, and a volume bar once
// it is there.
#include <cmath>

#include "island/blocks/view_parts.h"
#include "island/model/island.h"
#include "island/setup/setup_cards.h"

namespace ostrel {

using namespace kit;

namespace {

// The look of the island's volume level, swinging between 39 and 117 of its 150 points; it reads no
// real volume.
View volumeBar() {
    return TimelineView(Schedule::everyFrame(), [](double now) {
        const double t = now - referenceDate;
        return ZStack({Fill(Shape::capsule(), Color::white(1, 0.18)).frame(150, 6),
                       Fill(Shape::capsule(), Color::white())
                           .frame((0.52 + 0.26 * std::sin(1.9 * t)) * 150, 6)
                           .tag(QStringLiteral("setup.volume"))},
                      Alignment::leading);
    });
}

}  // namespace

View accessCard(const Card& c) {
    const auto next = Card::send(QStringLiteral("next"));
    if (c.m.setupTrusted) {
        return VStack({Card::title(QStringLiteral("There it is.")),
                       HStack({Card::lead(QStringLiteral("Volume")), volumeBar()}, 10),
                       Card::lead(QStringLiteral("Press your volume keys: this is what you'll see.")),
                       c.go(QStringLiteral("Continue"), next)},
                      12, HAlign::leading);
    }
    if (c.m.setupAsked) {
        Frame fill;
        fill.maxWidth = infinity;
        return VStack({Card::title(QStringLiteral("Switch Pelloran on.")),
                       Card::lead(QStringLiteral("In the list that just opened.")),
                       HStack({Card::waiting(QStringLiteral("Waiting")), Spacer(),
                               c.link(QStringLiteral("Not now"), next)},
                              16)
                           .frame(fill)},
                      12, HAlign::leading);
    }
    Island* m = &c.m;
    // On X11 the trust is the display connection itself: there is no prompt to raise, so the card only
    // turns to its waiting form and the watch decides the rest.
    return VStack(
        {Card::title(QStringLiteral("Let the volume live here.")),
         Card::lead(QStringLiteral("macOS calls it Accessibility. It's only used for the volume and "
                                   "brightness keys. Nothing else is read.")),
         HStack({c.go(QStringLiteral("Open System Settings"), [m] { m->setupAsked = true; }),
                 c.link(QStringLiteral("Not now"), next)},
                16)},
        12, HAlign::leading);
}

}  // namespace ostrel
