// The pulse ring.
#include "island/notes/pulse_ring.h"

namespace ostrel {

using namespace kit;

// Draws a stroked circle whose scale and opacity both follow one flag in the view's state cells.
// Appearing sets the flag inside a repeating animation, so each round grows from the small ring
// again.
PulseRing::operator View() const {
    const Color c = color;
    return Stateful([c](StateCells& cells) {
        const auto go = cells.box(false);
        StrokeStyle line;
        line.width = 1.5;
        return Stroke(Shape::circle(), c, line)
            .frame(25, 25)
            .tag(QStringLiteral("pulse.ring"))
            .scaleEffect(go->v() ? 1.9 : 0.45)
            .opacity(go->v() ? 0 : 0.9)
            .onAppear([go] {
                withAnimation(Animation::timingCurve(0.2, 0.7, 0.3, 1.0, 1.3).repeatForever(false),
                              [&] { go->set(true); });
            });
    });
}

}  // namespace ostrel
