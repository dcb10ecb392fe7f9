// The section heading and the answer card container.
#include "island/search/card.h"

#include "island/blocks/view_fixture.h"

using namespace ostrel;
using namespace kit;

namespace {

class CardTest : public ViewTest {};

TEST_F(CardTest, LabelIsCapitalisedAndInsetAboveBelowAndLeading) {
    show([] { return VStack({View(Label{QStringLiteral("Right now")}).tag("label")}, 0, HAlign::leading); });
    EXPECT_EQ(probe("label").text, "RIGHT NOW");
    show([] {
        return VStack({View(Label{QStringLiteral("Answer")}).tag("label"),
                       Text("Answer").font(Font::system(10, Font::semibold)).tag("plain")},
                      0, HAlign::leading);
    });
    const QRectF label = frameOf("label");
    EXPECT_NEAR(label.height(), frameOf("plain").height() + 18, 0.01);
    // One point of letter spacing on each of the six letters widens it past the plain word's width.
    EXPECT_GT(label.width() - 6, frameOf("plain").width() + 5);
}

TEST_F(CardTest, CardSpansTheWidthWithItsContentInsetAndAHairlineEdge) {
    show([] { return View(Card{View(Color::white()).frame(40, 20).tag("inner")}).tag("card"); },
         QSizeF(300, kit::unset));
    expectRect(frameOf("card"), {0, 0, 300, 44});
    expectRect(frameOf("inner"), {12, 12, 40, 20});
    // At 4 × the outer half of the 0.5-point edge covers the first pixel column; the fill is fainter.
    const QImage image = stage->image(4);
    EXPECT_GT(pixel(image, {0.1, 22}, 4).alphaF(), 2 * pixel(image, {150, 22}, 4).alphaF());
    EXPECT_GT(pixel(image, {150, 22}, 4).alphaF(), 0);
}

}  // namespace
