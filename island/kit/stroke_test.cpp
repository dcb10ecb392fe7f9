// Strokes of no width draw nothing, the way a ring that is switched off should look.
#include "island/kit/kit_fixture.h"

namespace kit {
namespace {

class StrokeTest : public testing::KitTest {};

TEST_F(StrokeTest, AWidthOfZeroDrawsNothingAndTwoDrawsARing) {
    for (const double width : {0.0, 2.0}) {
        const QImage image =
            render(StrokeBorder(Shape::circle(), Color::white(), {.width = width}).frame(30, 30), 30, 2);
        EXPECT_EQ(image.pixelColor(30, 1).alpha() > 128, width > 0) << width;  // the top of the ring
        EXPECT_EQ(image.pixelColor(30, 30).alpha(), 0) << width;               // its middle stays empty
    }
}

}  // namespace
}  // namespace kit
