// The shared view parts.
#include "island/blocks/view_parts.h"

#include <QChar>
#include <QHash>
#include <cmath>

#include "island/core/text_trim.h"

namespace ostrel {

using namespace kit;

// Turns the part structs into kit views at the point where a view is expected. Round, Bars and
// Pulse copy the fields that their closures need, because those closures can run after the struct
// is gone. Bars and Pulse are driven by a timeline: it hands over the wall time, referenceDate is
// subtracted, and height or phase derives the picture from that number alone, with no state kept
// between frames.
Wings::operator View() const {
    Frame leftFrame;
    // Both wings may grow without limit and so get equal widths, which keeps the gap in the middle
    // even when the contents differ in width.
    leftFrame.maxWidth = infinity;
    leftFrame.alignment = Alignment::leading;
    Frame rightFrame = leftFrame;
    rightFrame.alignment = Alignment::trailing;
    Frame fill;
    fill.maxHeight = infinity;
    return HStack({left.frame(leftFrame), View().frame(gap, unset), right.frame(rightFrame)}, 0,
                  VAlign::center)
        .padding(horizontal, 14)
        .frame(fill);
}

std::function<void()> Round::clickSound;

ButtonStyle Pressy() {
    return [](const View& label, bool pressed) {
        return label.scaleEffect(pressed ? 0.9 : 1).animation(Animation::spring(0.25, 0.6), pressed);
    };
}

Round::operator View() const {
    const View label = ZStack({Fill(Shape::circle(), bg),
                               Symbol(icon).font(Font::system(0.42 * size, Font::semibold)).foreground(fg)})
                           .frame(size, size)
                           .contentShape(Shape::circle());  // a clear circle takes the press too
    const std::function<void()> act = action;
    return Button(
        label,
        [act] {
            // The sound is looked up at the press, not when the view is built, so a later change
            // of clickSound still takes effect. Either function may be empty and is then skipped.
            if (clickSound) clickSound();
            if (act) act();
        },
        Pressy());
}

double Avatar::hue(const QString& name) {
    // qHash is unsigned, so taking the magnitude cannot overflow.
    return double(qHash(name) % 360) / 360;
}

QString Avatar::letter(const QString& name) {
    const QString rest = trimBlanks(name);
    if (rest.isEmpty()) return QStringLiteral("?");
    // A character beyond U+FFFF takes two UTF-16 units, and cutting between them would leave half
    // a character. A high surrogate with nothing after it counts as one unit.
    const qsizetype len = rest[0].isHighSurrogate() && rest.size() > 1 ? 2 : 1;
    return rest.left(len).toUpper();
}

Avatar::operator View() const {
    const double h = hue(name);
    const Gradient g = Gradient::linear({Color::hsb(h, 0.45, 0.95), Color::hsb(h, 0.65, 0.7)},
                                        UnitPoint::topLeading, UnitPoint::bottomTrailing);
    return ZStack({Fill(Shape::circle(), g),
                   Text(letter(name))
                       .font(Font::system(0.42 * size, Font::semibold, FontDesign::rounded))
                       .foreground(Color::white())})
        .frame(size, size);
}

double Bars::height(int i, double t, bool playing) {
    if (!playing) return 3;
    // The sine's magnitude is mapped to 0.25…1 and then to 3.5…14, so a playing bar stays taller
    // than the resting 3. The index changes both speed and offset, which keeps the bars out of
    // step. Bar 0 at t = 0 gives 0.25 · 14 = 3.5.
    return (std::abs(std::sin(t * (0.7 * i + 2.2) + i)) * 0.75 + 0.25) * 14;
}

Bars::operator View() const {
    // This must come before the reserve below, where a negative count cast to size_t would become
    // a huge number.
    if (count <= 0) return View();
    const bool on = playing;
    const Color c = color;
    const int n = count;
    // A fresh timeline for each play state, so a start takes effect at once.
    return TimelineView(
               on ? Schedule::periodic(1.0 / 12) : Schedule::paused(),
               [on, c, n](double wall) {
                   const double t = wall - referenceDate;
                   std::vector<View> bars;
                   bars.reserve(static_cast<size_t>(n));
                   for (int i = 0; i < n; ++i)
                       bars.push_back(
                           Fill(Shape::capsule(CornerStyle::continuous), c).frame(2.6, height(i, t, on)));
                   return HStack(std::move(bars), 2.5, VAlign::center)
                       .animation(Animation::spring(0.18, 0.6), t);
               })
        .id(on);
}

double Pulse::phase(double t) {
    const double m = std::fmod(t, 1.4);
    // fmod keeps the sign of t, so a time before the reference date needs one period added: t =
    // −0.35 gives 1.05 / 1.4 = 0.75.
    return (m < 0 ? m + 1.4 : m) / 1.4;
}

Pulse::operator View() const {
    const Color c = color;
    return TimelineView(Schedule::everyFrame(), [c](double wall) {
        const double p = phase(wall - referenceDate);
        StrokeStyle s;
        s.width = 2;
        // The ring has almost faded out when the phase wraps, so its jump back to the starting
        // size is not noticed.
        return Stroke(Shape::circle(), c, s).scaleEffect(1 + 0.45 * p).opacity(1 - p);
    });
}

}  // namespace ostrel
