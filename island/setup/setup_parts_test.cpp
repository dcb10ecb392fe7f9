// The card frame's widths, the QR code's modules and the chips' rows.
#include "island/blocks/view_fixture.h"
#include "island/core/theme.h"
#include "island/setup/setup_card.h"
#include "island/setup/setup_qr.h"
#include "island/setup/setup_view.h"

namespace ostrel {
namespace {

// Checks the pieces of the setup card by laying them out on a stage and reading back frames,
// probes and pixels. The width table and the QR image are checked as plain function results, the
// title, the QR square and the chips as drawn views. Tags such as "setup.chip:0" are how the tests
// find a view, so they have to match those set in the view code.
class SetupPartsTest : public ViewTest {};

SetupInfo at(const QString& step) {
    SetupInfo i;
    i.step = step;
    return i;
}

// Names are matched exactly, so "Wake" falls back to 440 like the empty and unknown steps. Waiting
// for the trust narrows the access card alone, from 520 to 400.
TEST_F(SetupPartsTest, EachStepHasItsWidth) {
    const std::pair<const char*, double> table[] = {
        {"wake", 300},     {"code", 640}, {"lost", 500},   {"same", 480}, {"declined", 480}, {"digits", 480},
        {"switches", 560}, {"look", 610}, {"access", 520}, {"live", 540}, {"adb", 660},      {"ready", 460},
        {"have", 440},     {"done", 440}, {"", 440},       {"Wake", 440}, {"bogus", 440},
    };
    for (const auto& [step, width] : table) {
        EXPECT_EQ(SetupView::width(at(step), false), width) << step;
        EXPECT_EQ(SetupView::width(at(step), true), QLatin1String(step) == "access" ? 400 : width) << step;
    }
    // Without a record the width is settled before the step is read, so waiting has no effect
    // here.
    EXPECT_EQ(SetupView::width(std::nullopt, true), 440);
}

TEST_F(SetupPartsTest, WithoutASetupTheCardIsEmptyAndKeepsItsBottomInset) {
    show([this] { return SetupView{*m}.body(); });
    // An empty card has no height of its own: 0 plus the bottom inset of 10 leaves 440 by 10.
    expectRect(frameOf("setup.card"), {0, 0, 440, 10});
}

TEST_F(SetupPartsTest, ALongTitleWrapsInsteadOfBeingCut) {
    show([] {
        return Card::title("A title far longer than the card is wide, on and on")
            .tag("t")
            .frame(200, kit::unset);
    });
    EXPECT_FALSE(probe("t").truncated);
    // The bound is 70 points. Together with the truncation check it shows that the title grew
    // downward at a width of 200.
    EXPECT_GT(frameOf("t").height(), 2.5 * 28);
}

TEST_F(SetupPartsTest, TheCodeHasOneModulePerPixelAndGrowsWithItsText) {
    EXPECT_EQ(SetupQR::code("").size(), QSize(21, 21)) << "the empty text still makes the smallest code";
    // 300 bytes at level M need version 13, which is 69 modules wide; 3000 bytes are more than the
    // largest version takes at that level.
    const QImage dense = SetupQR::code(QString(300, QLatin1Char('x')));
    EXPECT_GT(dense.width(), 60);
    EXPECT_EQ(dense.pixelColor(0, 0), QColor(Qt::black)) << "a finder pattern's corner";
    EXPECT_EQ(dense.pixelColor(7, 7), QColor(Qt::white)) << "the separator beside it";
    EXPECT_TRUE(SetupQR::code(QString(3000, QLatin1Char('x'))).isNull()) << "no version holds it";

    // The square keeps its size; the code fills it but for the 10-point margin; too long a text
    // leaves it white.
    for (const QString& text : {QStringLiteral("https://example.test"), QString(3000, QLatin1Char('x'))}) {
        show([text] { return kit::View(SetupQR{text, 172}).tag("qr"); });
        expectRect(frameOf("qr"), {0, 0, 172, 172});
        // The first point lies in the left margin at mid-height, clear of the rounded corners. The
        // second is one point inside the margin: the short text gives 25 modules over 152 points,
        // about 6 points each, so it falls in the black corner module. With the long text it shows
        // the bare square.
        const QImage image = stage->image(1);
        EXPECT_EQ(pixel(image, {5, 86}, 1), QColor(Qt::white));
        EXPECT_EQ(pixel(image, {11, 11}, 1), text.size() < 100 ? QColor(Qt::black) : QColor(Qt::white));
    }
}

TEST_F(SetupPartsTest, ChipsComeInRowsOfThreeAndAMissingFlagIsDim) {
    const QStringList seven = {"a", "b", "c", "d", "e", "f", "g"};
    // Seven names give rows of 3, 3 and 1. Chip 0 is lit, chip 1 is dim by its flag, and chips 2
    // to 6 have no flag at all.
    show([&] { return kit::View(SetupChips{seven, {true, false}}).tag("chips"); });
    const double top = frameOf("setup.chip:0").top();
    for (int i : {1, 2}) EXPECT_EQ(frameOf(QStringLiteral("setup.chip:%1").arg(i)).top(), top) << i;
    const double second = frameOf("setup.chip:3").top();
    EXPECT_GT(second, top);
    EXPECT_EQ(frameOf("setup.chip:5").top(), second);
    EXPECT_GT(frameOf("setup.chip:6").top(), second);
    EXPECT_EQ(frameOf("setup.chip:6").left(), frameOf("setup.chip:0").left())
        << "rows start at the leading edge";
    // Lit on the accent; dim, the missing flags too, on faint white.
    const QImage image = stage->image(2);
    // Half the height in from the left is where the capsule's round end meets its straight top
    // edge, so 2 points down is inside the fill and still above the letters, which start after 6
    // points of padding.
    auto background = [&](int i) {
        const QRectF f = frameOf(QStringLiteral("setup.chip:%1").arg(i));
        return pixel(image, {f.left() + f.height() / 2, f.top() + 2}, 2);
    };
    EXPECT_EQ(background(0).rgb(), accent.rgb());
    for (int i : {1, 2, 6}) EXPECT_LT(background(i).alphaF(), 0.15) << i;

    // No names make no rows, so the view takes no space at all.
    show([] { return kit::View(SetupChips{}).tag("chips"); });
    EXPECT_EQ(frameOf("chips").size(), QSizeF(0, 0));
    EXPECT_FALSE(present("setup.chip:0"));
}

}  // namespace
}  // namespace ostrel
