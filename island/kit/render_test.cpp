// Rendering a sample view to an image: size at scale 2 and a few probed pixels.
#include <QTemporaryDir>

#include "island/kit/kit_fixture.h"

namespace kit {
namespace {

// Draws small view trees to images and checks sizes, colours and alpha at chosen pixels. A test
// either calls render(view, width, scale) for one picture, or builds a Stage over a closure when
// it needs state changes, input or repeated pictures. Layout is in points and images are in
// pixels, so a probe at scale 2 sits at twice its point coordinates.
class RenderTest : public testing::KitTest {};

// The first row is 40 + 12 + 100 + 12 + 60 + 12 + 40 = 276 points wide, 296 with the padding. At a
// width of 320 the infinite maxWidth fills the rest, and topLeading keeps the content at x = 10,
// which the fixed probe positions rely on.
View sample() {
    return VStack({HStack({Fill(Shape::circle(), Color::rgb(1, 0, 0)).frame(40, 40),
                           Fill(Shape::roundedRectangle(10, CornerStyle::continuous),
                                Gradient::linear({Color::rgb(0, 0, 1), Color::rgb(0, 1, 0)},
                                                 UnitPoint::leading, UnitPoint::trailing))
                               .frame(100, 40),
                           Fill(Shape::capsule(), Color::white())
                               .frame(60, 24)
                               .shadow(Color::black().opacity(0.8), 8, 0, 6),
                           Stroke(Shape::circle().trim(0, 0.5), Color::rgb(1, 1, 0),
                                  {.width = 4, .cap = Qt::RoundCap})
                               .frame(40, 40)},
                          12),
                   HStack({Text("12:34").font(Font::system(20, Font::semibold).monoDigits()),
                           Symbol("phone.fill").font(Font::system(20)).foreground(Color::rgb(0, 1, 0)),
                           View(Color::rgb(1, 0, 1)).frame(30, 30).blur(6)},
                          10)},
                  10)
        .padding(10)
        .frame(Frame{.maxWidth = infinity, .alignment = Alignment::topLeading})
        .background(Color::black());
}

TEST_F(RenderTest, SampleViewRendersAtScaleTwo) {
    const QImage img = render(sample(), 320, 2);
    ASSERT_EQ(img.width(), 640);
    // Ideal height: 10 + 40 (row) + 10 + 30 (second row, the blurred square) + 10.
    EXPECT_EQ(img.height(), 200);
    QTemporaryDir dir;
    const QString out = dir.filePath("sample.png");
    ASSERT_TRUE(img.save(out));
    const QImage back(out);
    EXPECT_EQ(back.size(), img.size());

    // Takes points; the factor 2 must equal the scale given to render above.
    auto px = [&](double x, double y) {
        return img.pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2));
    };
    EXPECT_EQ(px(30, 30), QColor(255, 0, 0)) << "circle centre";
    // The circle's box starts at (10, 10) and its centre is (30, 30), so this point is about 27
    // from the centre, past the radius of 20.
    EXPECT_EQ(px(11, 11), QColor(0, 0, 0)) << "outside the circle: the black background";
    // The gradient runs blue to green from left to right.
    const QColor left = px(66, 30), right = px(158, 30);
    // The gradient box runs from x = 62 to 162, so the probes sit 4 points inside each end, where
    // one colour clearly dominates.
    EXPECT_GT(left.blue(), left.green());
    EXPECT_GT(right.green(), right.blue());
    // The shadow darkens nothing on black but the capsule itself is white.
    EXPECT_EQ(px(206, 30), QColor(255, 255, 255));
    // The half-circle stroke: right half drawn, left half not.
    const double ringX = 10 + 40 + 12 + 100 + 12 + 60 + 12;
    // ringX is 246 and the ring's box ends at 286, so the probes lie 2 points inside its right and
    // left edges. Yellow has full red and the black background none, so red alone tells stroke
    // from gap.
    EXPECT_GT(px(ringX + 38, 30).red(), 200);
    EXPECT_LT(px(ringX + 2, 30).red(), 30);
    // The symbol is drawn in its colour next to the digits.
    bool green = false;
    // The symbol's place depends on the width of the digits, so a stretch is scanned instead of
    // one pixel. A step of 0.5 points is one pixel at scale 2, and y = 75 is the middle of the
    // second row (60 to 90).
    for (double x = 150; x < 175; x += 0.5) green = green || px(x, 75).green() > 200;
    EXPECT_TRUE(green);
}

TEST_F(RenderTest, AnImpossibleSizeIsRefusedWithItsReason) {
    const View square = View(Color::white()).frame(10, 10);
    // The first three cases have a bad width and the next two a bad scale. The last two pass
    // usable numbers and must be refused for the view itself: one is empty, the other 20000 points
    // high.
    const struct {
        View view;
        double width, scale;
    } cases[] = {{square, 0, 2}, {square, -5, 2}, {square, unset, 2}, {square, 10, 0}, {square, 10, infinity},
                 {EmptyView(), 100, 2}, {square.frame(10, 20000), 10, 1}};
    for (const auto& c : cases)
        EXPECT_THROW(render(c.view, c.width, c.scale), std::invalid_argument) << c.width << " " << c.scale;
    // The same square with good numbers renders, so the refusals above come from the arguments.
    EXPECT_EQ(render(square, 10, 2).size(), QSize(20, 20));
}

TEST_F(RenderTest, BlurKeepsTransparentEdgesAndSymbolsDraw) {
    // The square covers x = 20 to 60 of the 80-point picture. At its edge the blur must mix in
    // transparency, giving a middling alpha; a blur that repeated the edge pixels would leave it
    // opaque.
    const QImage blurred = render(View(Color::rgb(1, 1, 1)).frame(40, 40).blur(8).padding(20), 80, 1);
    const QColor centre = blurred.pixelColor(40, 40), edge = blurred.pixelColor(20, 40),
                 outside = blurred.pixelColor(5, 40);
    EXPECT_GT(centre.alpha(), 240);
    EXPECT_GT(edge.alpha(), 60);
    EXPECT_LT(edge.alpha(), 200);
    EXPECT_LT(outside.alpha(), 20);

    auto inkOf = [](const QImage& img) {
        int ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) ink += img.pixelColor(x, y).alpha() > 128;
        return ink;
    };
    const QImage known = render(Symbol("checkmark").font(Font::system(20)), 40, 2);
    // Unlike the EmptyView case, an unknown name must still give a picture and not throw.
    const QImage unknown = render(Symbol("no.such.symbol").font(Font::system(20)), 40, 2);
    EXPECT_GT(inkOf(known), 50);
    EXPECT_EQ(inkOf(unknown), 0) << "an unknown name draws nothing";
}

TEST_F(RenderTest, ClipsCutAntialiasedToTheirShape) {
    const QImage img = render(
        View(Color::white()).frame(40, 40).clipShape(Shape::roundedRectangle(12, CornerStyle::continuous)),
        40, 2);
    EXPECT_EQ(img.pixelColor(1, 1).alpha(), 0) << "the corner is cut away";
    EXPECT_EQ(img.pixelColor(40, 40).alpha(), 255);
    EXPECT_EQ(img.pixelColor(40, 1).alpha(), 255) << "the straight edge stays";
    int partial = 0;  // pixels on the curve are partly covered
    // The radius of 12 points is 24 pixels, so this square holds the whole top left curve. A
    // hard-edged clip would give no partial pixels.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            partial += img.pixelColor(x, y).alpha() > 0 && img.pixelColor(x, y).alpha() < 255;
    EXPECT_GT(partial, 10);
}

TEST_F(RenderTest, ACurvedClipCutsContentThatReachesFarPastIt) {
    // A 40-point circle over content 30 points larger on every side, in a 100-point picture.
    const View wide = View(Color::white()).padding(-30).frame(40, 40).clipShape(Shape::circle());
    const QImage img = render(wide.padding(30), 100, 2);
    EXPECT_EQ(img.pixelColor(100, 100).alpha(), 255);
    // The circle is centred on pixel (100, 100) with a radius of 40 pixels. (64, 64) is about 51
    // away yet inside the circle's bounding box, so clipping to the box alone would fail here.
    for (QPoint outside : {QPoint(100, 50), QPoint(40, 100), QPoint(64, 64), QPoint(100, 148)})
        EXPECT_EQ(img.pixelColor(outside).alpha(), 0) << outside.x() << "," << outside.y();
}

TEST_F(RenderTest, EachCornerTakesItsOwnRadius) {
    for (CornerStyle style : {CornerStyle::circular, CornerStyle::continuous}) {
        // The second radius, 16, belongs to the top trailing corner and the fourth, 8, to the
        // bottom leading one.
        const QImage img =
            render(Fill(Shape::roundedRectangle(CornerRadii{0, 16, 0, 8}, style), Color::white()).frame(40, 40), 40, 2);
        EXPECT_EQ(img.pixelColor(0, 0).alpha(), 255) << "square top leading corner";
        EXPECT_EQ(img.pixelColor(0, 79).alpha(), 0) << "rounded bottom leading corner";
        EXPECT_EQ(img.pixelColor(79, 79).alpha(), 255) << "square bottom trailing corner";
        EXPECT_EQ(img.pixelColor(79, 0).alpha(), 0) << "rounded top trailing corner";
        // This probe and the next lie equally deep in their corners. A 32-pixel radius cuts that
        // spot off, while a 16-pixel one leaves it filled.
        EXPECT_EQ(img.pixelColor(73, 6).alpha(), 0) << "the larger radius reaches further";
        EXPECT_EQ(img.pixelColor(6, 73).alpha(), 255);
    }
}

TEST_F(RenderTest, KeptShadowsMatchFreshOnesAndFollowChanges) {
    double y = 4;
    Stage stage([&] {
        return Fill(Shape::capsule(), Color::white())
            .frame(40, 20)
            .shadow(Color::black(), 6, 0, y)
            .padding(20)
            .background(Color::white());
    });
    const QImage first = stage.image(2);
    const QImage again = stage.image(2);
    EXPECT_EQ(first, again);
    // The closure reads y by reference, so update() has to follow the change before the next
    // picture. A shadow kept from the old offset would make moved equal first.
    y = 10;
    stage.update();
    const QImage moved = stage.image(2);
    EXPECT_NE(moved, first);
    const QImage movedAgain = stage.image(2);
    EXPECT_EQ(moved, movedAgain);
}

TEST_F(RenderTest, RenderDrawsTheSettledFinalState) {
    // Group opacity over overlapping layers: the overlap is not darker than the rest.
    const View v =
        ZStack({View(Color::white()).frame(20, 20), View(Color::white()).frame(10, 10)}).opacity(0.5);
    const QImage img = render(v, 20, 1);
    // (10, 10) lies on both squares and (2, 2) on the larger one only. Fading each layer
    // separately would give 0.75 on the overlap.
    EXPECT_NEAR(img.pixelColor(10, 10).alphaF(), 0.5, 0.01);
    EXPECT_NEAR(img.pixelColor(2, 2).alphaF(), 0.5, 0.01);
    // Settling a stage mid-animation jumps to the end, removals included.
    double w = 10;
    bool shown = true;
    Stage stage([&] {
        return VStack({View(Color::white()).frame(w, 10).tag("r"),
                       shown ? View(Color::white()).frame(5, 5).tag("x") : View()});
    });
    withAnimation(Animation::linear(1), [&] {
        noteChange();
        w = 50;
        shown = false;
    });
    // shown is already false, but the view must stay findable until its animated removal ends.
    ASSERT_TRUE(stage.query("x").has_value());
    stage.settle();
    EXPECT_EQ(testing::frameOf(stage, "r").width(), 50);
    EXPECT_FALSE(stage.query("x").has_value());
    EXPECT_FALSE(stage.animating());
}

TEST_F(RenderTest, AMaskShowsTheViewByItsAlphaAndTakesNoInput) {
    int baseTaps = 0, maskTaps = 0;
    // The mask is opaque for x below 30, half transparent up to 60 and empty beyond, where the
    // Spacer is. The probes at 15, 45 and 80 take one from each part.
    const View masked = View(Color::rgb(1, 0, 0))
                            .frame(100, 40)
                            .onTapGesture([&] { ++baseTaps; })
                            .mask(HStack({View(Color::white()).frame(30, 40), View(Color::white(1, 0.5)).frame(30, 40),
                                          Spacer()},
                                         0)
                                      .onTapGesture([&] { ++maskTaps; }));
    const QImage img = render(masked, 100, 2);
    auto px = [&](double x) { return img.pixelColor(static_cast<int>(x * 2), 40); };
    EXPECT_EQ(px(15), QColor(255, 0, 0));
    EXPECT_NEAR(px(45).alpha(), 128, 2);
    // Only alpha is scaled by the mask; the red stays at full strength.
    EXPECT_EQ(px(45).red(), 255);
    EXPECT_EQ(px(80).alpha(), 0);

    Stage stage([&] { return masked; });
    // This point is under the opaque part of the mask, so both tap handlers cover it and only the
    // base may count.
    stage.pointerDown({15, 20});
    stage.pointerUp({15, 20});
    EXPECT_EQ(baseTaps, 1);
    EXPECT_EQ(maskTaps, 0);
}

TEST_F(RenderTest, HooksTellAStillFromAStageOnScreen) {
    std::vector<bool> still;
    const View v = View(Color::white()).frame(10, 10).onAppear([&] { still.push_back(drawingStill()); });
    render(v, 10, 1);
    Stage stage([&] { return v; });
    // One entry per drawing: render reports true and the Stage false, with no image asked of it.
    EXPECT_EQ(still, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace kit
