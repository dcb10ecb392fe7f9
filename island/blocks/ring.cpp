// The gauge ring.
#include "island/blocks/ring.h"

#include <algorithm>

namespace ostrel {

using namespace kit;

Ring::operator View() const {
    StrokeStyle line;
    line.width = lineWidth;
    StrokeStyle ends = line;
    ends.cap = Qt::RoundCap;
    const double f = std::clamp(fraction, 0.0, 1.0);
    // The kit's circle starts at three o'clock and runs clockwise: a quarter turn back starts it at the top.
    View over = Stroke(Shape::circle().trim(0, f), arc, ends).rotationEffect(-90);
    if (animation) over = over.animation(*animation, f);
    return ZStack({Stroke(Shape::circle(), track, line), over});
}

}  // namespace ostrel
