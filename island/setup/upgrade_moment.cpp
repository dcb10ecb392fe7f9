// The upgrade moment's layers and its live timeline.
#include "island/setup/upgrade_moment.h"

#include <cmath>

#include "island/kit/stage.h"
#include "island/model/island.h"
#include "island/model/timing.h"

namespace ostrel {

using namespace kit;

namespace {

// Draws the upgrade moment as five stacked layers whose look depends only on a shared set of flags
// and, for the sub-line, on the model. UpgradeMomentView seeds the flags from the phase, so a
// still of a later phase needs no clock. In the live case runTimeline sets them when the view
// appears. Most are set at once under animations with a delay, so a flag can already be true while
// its change is not yet visible. The flash waits for a timer instead, because a sound goes with
// it.
constexpr double kPi = 3.14159265358979323846;
const Color lilac = Color::rgb(0.506, 0.549, 0.973);
const Color teal = Color::rgb(0.369, 0.918, 0.831);
const Color paleLilac = Color::rgb(0.78, 0.82, 1.0);
// Read by the large name and its shine; the caption and the sub-line spell the word out in their
// own literals.
const QString productName = QStringLiteral("Pelloran");

// Copies of this struct share the same boxes, so what the timeline sets through its copy is what
// the layers read. The seeds in UpgradeMomentView are given by position and depend on this order.
struct Flags {
    std::shared_ptr<Box<bool>> meet, flash, named, sweep, breathe;
};

// Each disc is screened onto what lies beneath it, so the teal one brightens the lilac one where they
// overlap.
View disc(const Color& color, double scale, double x, const QString& tag) {
    // The offset follows the scale, so x stays in unscaled points: a disc at scale 0.9 and x -114
    // still sits 114 points left of the middle.
    return Fill(Shape::circle(), color)
        .frame(34, 34)
        .tag(tag)
        .blur(2)
        .scaleEffect(scale)
        .offset(x, 0)
        .blendMode(BlendMode::screen);
}

View lights(const Flags& f) {
    // meet is tested before breathe, so the endless sway no longer has a say once the lights are
    // to meet. While swaying, both discs drift 10 points the same way, lilac from -114 to -104 and
    // teal from 104 to 114, as one grows and the other shrinks.
    const bool meet = f.meet->v(), breathe = f.breathe->v(), named = f.named->v();
    return ZStack({disc(lilac,
                        meet      ? 1
                        : breathe ? 1.1
                                  : 0.9,
                        meet      ? 0
                        : breathe ? -104
                                  : -114,
                        QStringLiteral("upgrade.lilac")),
                   disc(teal,
                        meet      ? 1
                        : breathe ? 0.9
                                  : 1.1,
                        meet      ? 0
                        : breathe ? 114
                                  : 104,
                        QStringLiteral("upgrade.teal"))})
        .opacity(named ? 0 : 1)
        .scaleEffect(named ? 0.4 : 1)
        .offset(0, named ? -30 : -6);
}

View glow(const Flags& f) {
    // meet stays true after the flash, so flash has to be tested first, or the glow would never
    // fade. It waits as a dot of 60 x 0.2 = 12 points and spreads to 60 x 3.4 = 204 points while
    // it vanishes.
    const bool meet = f.meet->v(), flash = f.flash->v();
    return Fill(Shape::circle(), Gradient::radial({Color::white(), paleLilac.opacity(0.6), Color::clear()},
                                                  UnitPoint::center, 0, 30))
        .frame(60, 60)
        .tag(QStringLiteral("upgrade.glow"))
        .scaleEffect(flash ? 3.4 : 0.2)
        .opacity(flash  ? 0
                 : meet ? 1
                        : 0)
        .offset(0, -6);
}

// Six sparks fly out to points on an ellipse around the meeting point.
View sparks(const Flags& f) {
    const bool meet = f.meet->v(), flash = f.flash->v();
    std::vector<View> six;
    for (int i = 0; i < 6; ++i) {
        // Steps of 60 degrees, turned by 0.4 radians so that no spark flies exactly sideways.
        // Spark 0 ends at x = 150 cos 0.4, about 138, and y = 50 sin 0.4 - 6, about 13; the -6 is
        // the height at which the lights meet.
        const double a = i * kPi / 3 + 0.4;
        six.push_back(Fill(Shape::circle(), i % 2 ? teal : paleLilac)
                          .frame(4, 4)
                          .tag(QStringLiteral("upgrade.spark.%1").arg(i))
                          .offset(flash ? 150 * std::cos(a) : 0, flash ? 50 * std::sin(a) - 6 : -6)
                          .opacity(flash  ? 0
                                   : meet ? 1
                                          : 0));
    }
    return ZStack(std::move(six));
}

View caption(const Flags& f) {
    // The caption shows from the first frame and leaves under the same spring that brings the
    // lights together.
    const bool meet = f.meet->v();
    return Text(QStringLiteral("Becoming Pelloran"))
        .font(Font::system(12, Font::medium))
        .tracking(1.2)
        .foreground(Color::white(1, 0.45))
        .tag(QStringLiteral("upgrade.caption"))
        .offset(0, 46)
        .opacity(meet ? 0 : 1)
        .blur(meet ? 4 : 0);
}

// The shine: a band moved across the block in fractions of its width, lighting only the name's
// letters at their final spacing, never the sub-line.
View shine(bool sweep) {
    // Scaled from its leading edge, the band is 0.35 of the block wide. At -0.5 it ends at -0.15,
    // wholly before the block, and at 1.2 it starts beyond the far end, so it is out of sight both
    // before and after the sweep.
    const View band =
        Fill(Shape::rectangle(), Gradient::linear({Color::clear(), Color::white(1, 0.35), Color::clear()},
                                                  UnitPoint::leading, UnitPoint::trailing))
            .tag(QStringLiteral("upgrade.shine"))
            .scaleEffect(0.35, 1, UnitPoint::leading)
            .relativeOffset(sweep ? 1.2 : -0.5, 0);
    // This mask repeats the layout of nameBlock: same font, same final tracking, same spacing of 6
    // and a blank line in place of the sub-line. A change there has to be made here too, or the
    // light slips off the letters.
    const View letters = VStack({Text(productName).font(Font::system(32, Font::bold)).tracking(-0.3),
                                 Text(QStringLiteral(" ")).font(Font::system(13))},
                                6);
    return band.mask(letters).blendMode(BlendMode::plusLighter);
}

View nameBlock(Island& m, const Flags& f) {
    const bool named = f.named->v();
    // Without an earlier name the sub-line begins with a space, " is now ...", and is drawn all
    // the same.
    const QString from = m.upgradeFrom.get().value_or(QString());
    const View name = Text(productName)
                          .font(Font::system(32, Font::bold))
                          .tracking(named ? -0.3 : 18)
                          .tag(QStringLiteral("upgrade.name"))
                          .blur(named ? 0 : 8)
                          .opacity(named ? 1 : 0);
    const View subLine = Text(from + QStringLiteral(" is now Pelloran. Everything came with you."))
                             .font(Font::system(13, Font::medium))
                             .foreground(Color::white(1, 0.65))
                             .tag(QStringLiteral("upgrade.subline"))
                             .blur(named ? 0 : 6)
                             .opacity(named ? 1 : 0)
                             .offset(0, named ? 0 : 6);
    // The block is laid out from the first frame, though still transparent, so it is kept out of
    // hit testing. As an overlay the shine takes the block's size, which its fractions are
    // measured in.
    return VStack({name, subLine}, 6).overlay(shine(f.sweep->v())).allowsHitTesting(false);
}

// From placement: the lights sway; unless in the bridge process they meet from 0.55 s, flash with the
// "paired" sound at 1.05 s (also when the view has gone by then), the name arrives from 1.35 s and the
// shine crosses it from 1.9 s to 3.0 s.
void runTimeline(Island& m, const Flags& f) {
    // Started before the bridging check, so the lights sway in the bridge process as well.
    withAnimation(Animation::easeInOut(1.3).repeatForever(true), [&] { f.breathe->set(true); });
    // Read once, at placement: clearing the flag later does not start the rest of the timeline.
    if (m.bridging) return;
    withAnimation(Animation::spring(0.75, 0.62).delay(0.55), [&] { f.meet->set(true); });
    // The callback holds the flash box weakly because the view may be gone after 1.05 s. The sound
    // comes before the lock and so plays either way; the flash is set only if the box still
    // exists.
    later(m, 1.05, [flash = std::weak_ptr<Box<bool>>(f.flash)](Island& m) {
        m.effects().playSound(QStringLiteral("paired"), 0, 1.0);
        if (const auto box = flash.lock()) withAnimation(Animation::easeOut(0.9), [&] { box->set(true); });
    });
    withAnimation(Animation::spring(0.9, 0.85).delay(1.35), [&] { f.named->set(true); });
    withAnimation(Animation::easeInOut(1.1).delay(1.9), [&] { f.sweep->set(true); });
}

}  // namespace

View UpgradeMomentView(Island& m, int phase) {
    const bool live = phase == 0;
    return Stateful([&m, phase, live](StateCells& cells) {
        // Phase 2, for example, seeds meet and flash as true and named as false. The sweep and the
        // sway start false in every phase, so a still of the name has the shine parked outside the
        // block.
        const Flags f{cells.box(phase > 0), cells.box(phase > 1), cells.box(phase > 2), cells.box(false),
                      cells.box(false)};
        Frame fill;
        fill.maxWidth = infinity;
        fill.maxHeight = infinity;
        Island* model = &m;
        // Later layers lie on top, so the name covers the lights, the glow and the sparks.
        return ZStack({lights(f), glow(f), sparks(f), caption(f), nameBlock(m, f)})
            .frame(fill)
            .onAppear([model, f, live] {
                // A negative phase has the same seeds as phase 0 and differs only here, where it
                // starts nothing.
                if (live && !drawingStill()) runTimeline(*model, f);
            });
    });
}

}  // namespace ostrel
