// The demo text field: text or placeholder, then the caret one point after it.
#include "island/blocks/shot_field.h"

#include "island/blocks/view_fixture.h"

using namespace ostrel;
using namespace kit;

namespace {

// Shows the field on a stage and measures the tagged text and caret, first with room to spare and
// then in a width that the text overflows. Frames and pixels are read after show has settled the
// stage, so the layout is final when it is measured.
class ShotFieldTest : public ViewTest {};

TEST_F(ShotFieldTest, CaretFollowsTheTextOrThePlaceholder) {
    struct Case {
        const char* name;
        QString text;
        double size;
        QString shown;
    };
    const Case cases[] = {
        {"typed", QStringLiteral("hello"), 17, QStringLiteral("hello")},
        {"empty", QString(), 13, QStringLiteral("Reply…")},
    };
    for (const Case& c : cases) {
        // The body reads c by reference; cases outlives the loop, so the view can be built again
        // while its case is being checked.
        show(
            [&c] {
                return View(ShotField{c.text, QStringLiteral("Reply…"), c.size});
            },
            QSizeF(300, kit::unset));
        EXPECT_EQ(probe("shotField.text").text, c.shown) << c.name;
        const QRectF text = frameOf("shotField.text"), caret = frameOf("shotField.caret");
        // The caret is 4 points taller than the font size: 21 for size 17, 17 for size 13.
        EXPECT_EQ(caret.size(), QSizeF(2, c.size + 4)) << c.name;
        EXPECT_NEAR(caret.left(), text.right() + 1, 0.01) << c.name;
        EXPECT_NEAR(text.left(), 0, 0.01) << c.name;  // kept at the leading edge
        EXPECT_NEAR(caret.center().y(), text.center().y(), 0.01) << c.name;
        // The caret is drawn in the accent.
        const QImage image = stage->image(4);
        EXPECT_EQ(pixel(image, caret.center(), 4).rgb(), accent.rgb()) << c.name;
    }
}

TEST_F(ShotFieldTest, ALongTextIsCutAndTheCaretStaysInside) {
    show(
        [] {
            return View(
                ShotField{QStringLiteral("a reply far too long for this narrow field"), QString(), 13});
        },
        QSizeF(120, kit::unset));
    EXPECT_TRUE(probe("shotField.text").truncated);
    // The stage is 120 wide; the 0.01 only allows for rounding in the layout.
    EXPECT_LE(frameOf("shotField.caret").right(), 120.01);
    EXPECT_LE(frameOf("shotField.text").height(), 20);  // one line
}

}  // namespace
