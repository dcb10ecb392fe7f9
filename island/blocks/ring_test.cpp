// The gauge ring: where its arc starts, which way it runs, and fractions outside 0…1.
#include "island/blocks/ring.h"

#include <QtMath>

#include "island/blocks/view_fixture.h"
#include "island/kit/stage.h"

using namespace ostrel;
using namespace kit;

namespace {

// The ring's alpha on its middle line, degrees clockwise from twelve o'clock, drawn 40 points wide at 4×.
class RingPicture {
public:
    explicit RingPicture(double fraction) {
        ensureGuiApp();
        image_ =
            render(View(Ring{fraction, 3, Color::white(1, 0.2), Color::rgb(1, 0, 0)}).frame(40, 40), 40, 4);
    }
    QColor at(double degrees) const {
        // The stroke is centred on the frame's edge circle: diameter 40 about the centre, less a point.
        const double a = qDegreesToRadians(degrees);
        return image_.pixelColor(int((20 + 19.5 * std::sin(a)) * 4), int((20 - 19.5 * std::cos(a)) * 4));
    }
    bool arc(double degrees) const { return at(degrees).red() > 200 && at(degrees).green() < 80; }

private:
    QImage image_;
};

TEST(Ring, StartsAtTwelveAndRunsClockwise) {
    const RingPicture quarter(0.25);
    EXPECT_TRUE(quarter.arc(10));              // just after twelve o'clock
    EXPECT_TRUE(quarter.arc(80));              // toward three o'clock
    EXPECT_FALSE(quarter.arc(120));            // past the quarter: only the faint track
    EXPECT_FALSE(quarter.arc(-45));            // never counter-clockwise
    EXPECT_GT(quarter.at(-45).alphaF(), 0.1);  // but the track is there
}

TEST(Ring, FractionsOutsideTheRangeAreClamped) {
    const RingPicture over(1.4), under(-0.5);
    for (double degrees : {30.0, 150.0, 270.0, 330.0}) {
        EXPECT_TRUE(over.arc(degrees)) << degrees;  // a closed ring
        EXPECT_FALSE(under.arc(degrees)) << degrees;
        EXPECT_GT(under.at(degrees).alphaF(), 0.1) << degrees;  // only the track
    }
}

}  // namespace
