// The pull rail: dots, the glow at the finger and the two step labels.
#include "island/notes/pull_rail.h"

#include <algorithm>

#include "island/core/theme.h"
#include "island/model/island.h"
#include "island/notes/pulse_ring.h"

namespace ostrel {

using namespace kit;

namespace {

// Draws a column of dots below the notch, a glow that moves along it with the pull, and a label
// beside each of the two steps. The conversion to View reads the pull position, the step and the
// arming from the model once per build. dot() turns an index and these values into a look without
// touching the model, and dotView() turns the look into layers. Positions are counted from the top
// edge, with `top` as the centre of the first dot.
const Color searchBlue = Color::rgb(0.42, 0.71, 1.0);

// The layers go from back to front: pulse ring, still ring, dot. The outer frame is 34 points
// whatever is inside, and the caller relies on that when it subtracts 17 to centre the dot.
View dotView(int i, const PullRail::Dot& d, const Color& color) {
    StrokeStyle ring;
    ring.width = 3;
    std::vector<View> layers;
    if (d.step && d.lit) layers.push_back(View(PulseRing{color}).tag(QStringLiteral("rail.ring.%1").arg(i)));
    layers.push_back(Stroke(Shape::circle(), color.opacity(d.ringOpacity), ring).frame(17, 17));
    layers.push_back(Fill(Shape::circle(), d.fill)
                         .frame(d.size, d.size)
                         .scaleEffect(d.scale)
                         .shadow(d.shadow, d.shadowRadius));
    return ZStack(std::move(layers)).frame(34, 34);
}

}  // namespace

PullRail::Dot PullRail::dot(int i, double k, bool armed) {
    Dot d;
    d.step = i == s1 || i == s2;
    // The 0.001 keeps a rounding error from holding a dot back: k = 3.9995 already lights dot 4.
    // Dot 10 also waits for arming, so k = 11.44 alone leaves it dark.
    d.lit = i - 0.001 <= k && (i != s2 || armed);
    const Color color = i == s2 ? Color::from(sysBlue) : Color::white();
    if (d.step) {
        d.size = 11;
        d.fill = d.lit ? color : Color::white(1, 0.22);
        d.scale = d.lit ? 1.15 : 0.8;
        d.shadow = color.opacity(d.lit ? 0.8 : 0);
        d.shadowRadius = d.lit ? 9 : 0;
        d.ringOpacity = d.lit ? 0.18 : 0;
    } else {
        d.size = 5;
        d.fill = Color::white(1, d.lit ? 0.9 : 0.14);
        d.scale = d.lit ? 1.0 : 0.55;
        d.shadow = Color::white(1, d.lit ? 0.45 : 0);
        d.shadowRadius = d.lit ? 3 : 0;
    }
    return d;
}

// A label is never removed, just faded, so it can animate both ways. While off it sits 6 points
// nearer the dots, on either side, and slides outwards as it appears.
View PullRail::label(const QString& title, const QString& sub, const Color& color, bool on, bool right) {
    const View lines = VStack({Text(title).font(Font::system(12.5, Font::semibold)).foreground(color),
                               Text(sub).font(Font::system(10.5)).foreground(Color::white(1, 0.5))},
                              1, right ? HAlign::leading : HAlign::trailing)
                           .fixedSize();
    return lines.frame(120, 30, right ? Alignment::leading : Alignment::trailing)
        .tag(title)
        .opacity(on ? 1 : 0)
        .offset(on ? 0 : (right ? -6 : 6), 0)
        .animation(Animation::spring(0.4, 0.7), on);
}

PullRail::operator View() const {
    const double k = m.pullK();
    const int step = m.pullStep();
    const bool armed = m.searchArmed;
    // The centre of dot 0: 34 under a 32-point notch, 41.5 without one.
    const double top = m.hasNotch ? m.notchH + 2 : 41.5;

    std::vector<View> layers;
    for (int i = 0; i < count; ++i) {
        const Dot d = dot(i, k, armed);
        const Color color = i == s2 ? Color::from(sysBlue) : Color::white();
        layers.push_back(dotView(i, d, color)
                             .animation(Animation::spring(0.34, 0.5), d.lit)
                             .tag(QStringLiteral("rail.dot.%1").arg(i))
                             .offset(0, top + gap * i - 17));
    }
    const Color tint = step == 2 ? Color::from(sysBlue) : Color::rgb(0.63, 0.78, 1.0);
    const Gradient glow = Gradient::radial(
        {Color::white(), Color::white(1, 0.9), tint.opacity(0.45), Color::clear()}, UnitPoint::center, 0, 16);
    // The glow stops at the last dot however far the pull goes. Subtracting 16, half its size,
    // puts its centre on the dots' line: with top 34 and k = 11.44 it stands at 34 + 110 = 144.
    layers.push_back(Fill(Shape::circle(), glow)
                         .frame(32, 32)
                         .tag(QStringLiteral("rail.glow"))
                         .offset(0, top + std::min(k, 10.0) * gap - 16)
                         .animation(Animation::easeOut(0.3), step));
    // The label is 120 wide and centred 80 from the dots, so it begins 20 points beside them. Half
    // its height of 30 comes off to centre it on its step.
    layers.push_back(label(QStringLiteral("Notifications"), QStringLiteral("Let go to open"), Color::white(),
                           step == 1, true)
                         .offset(80, top + gap * s1 - 15));
    // Shown by position and not by step, so that "Hold to search" can be read before the search is
    // armed.
    layers.push_back(label(QStringLiteral("Search"),
                           armed ? QStringLiteral("Let go to search") : QStringLiteral("Hold to search"),
                           searchBlue, k >= 10, false)
                         .offset(-80, top + gap * s2 - 15));

    // Fills the space offered and pins the layers to its top, since the offsets above count from
    // that edge.
    Frame fill;
    fill.maxWidth = infinity;
    fill.maxHeight = infinity;
    fill.alignment = Alignment::top;
    return ZStack(std::move(layers), Alignment::top).frame(fill).allowsHitTesting(false);
}

}  // namespace ostrel
