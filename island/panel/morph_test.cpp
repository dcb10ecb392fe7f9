// The fold and the pour on the virtual clock, with a notched screen, a recording panel and canvas.
#include "island/panel/morph.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include "island/core/main_queue.h"
#include "island/core/time_source.h"
#include "island/core/wire.h"
#include "island/kit/stage.h"
#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/panel/panel.h"
#include "island/platform/canvas_window_fake.h"
#include "island/platform/panel_window_fake.h"

using namespace ostrel;

namespace {

// The areas beside the notch leave 1512 - 2 * 663 = 186 points for the notch itself.
ScreenInfo notchedScreen() {
    ScreenInfo s;
    s.id = "7";
    s.name = "Built-in";
    s.frame = {0, 0, 1512, 982};
    s.topInset = 32;
    s.leftAreaWidth = s.rightAreaWidth = 663;
    return s;
}

// The host window of the worked example: x 100, y 50, w 800, h 600 on a screen 982 points high.
const QRectF hostWindow(100, 332, 800, 600);
// In bottom-left points like hostWindow: the notch hangs from the top edge, so its y is 982 - 32 =
// 950.
const QRectF notch(663, 950, 186, 32);

void expectRect(const QRectF& got, const QRectF& want, double tolerance = 0.01) {
    EXPECT_NEAR(got.x(), want.x(), tolerance);
    EXPECT_NEAR(got.y(), want.y(), tolerance);
    EXPECT_NEAR(got.width(), want.width(), tolerance);
    EXPECT_NEAR(got.height(), want.height(), tolerance);
}

// One flat colour, so a single pixel tells whether the picture shows; 80 by 60 has the proportions
// of the 800 by 600 host window.
QImage snapshot() {
    QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(220, 40, 40));
    return image;
}

// Builds a real Panel and Morph over recording windows. The raw pointers refer to fakes owned by
// the panel and the morph, so they are valid until those are reset or start runs again.
class MorphTest : public testing::Test {
protected:
    void SetUp() override {
        Wire::redirect([](const QJsonObject&) {});
        start({notchedScreen()});
    }

    void TearDown() override {
        // The morph was built on the panel, so it goes first; the drain then runs what is still
        // queued while the panel exists.
        morph.reset();
        drainMainQueue();
        panel.reset();
        Wire::redirect({});
    }

    void start(std::vector<ScreenInfo> list) {
        auto s = std::make_unique<FixedScreens>(std::move(list));
        // Taken before the list moves into the panel, which owns it from then on.
        screens = s.get();
        panel = std::make_unique<Panel>(model(), QSizeF(760, 922),
                                        Panel::Parts{std::make_unique<RecordingPanelWindow>(), std::move(s),
                                                     nullptr, [] { return QPointF(10, 900); }});
        panel->build();
        auto c = std::make_unique<RecordingCanvasWindow>();
        canvas = c.get();
        morph = std::make_unique<Morph>(*panel, model(), std::move(c));
        drainMainQueue();
    }

    // Timers and frames run on the virtual clock, but completions go through the main queue, so
    // both have to move. A test that wants the moment between the two calls time.advance alone.
    void run(double seconds) {
        time.advance(seconds);
        drainMainQueue();
    }

    double now() { return time.monotonic(); }
    QRectF shown(const Layer* l) { return l->presentedFrame(now()); }
    double shown(const Layer* l, LayerProperty p) { return l->presented(p, now()).x(); }

    // Declared first, so it is in place before the panel and the morph ask for timers and is
    // destroyed after them.
    ScopedVirtualTime time;
    std::unique_ptr<Panel> panel;
    std::unique_ptr<Morph> morph;
    FixedScreens* screens = nullptr;
    RecordingCanvasWindow* canvas = nullptr;
};

}  // namespace

TEST_F(MorphTest, SnapshotSwellsThenFoldsIntoTheNotchBlackAndWithoutShadow) {
    morph->show(snapshot(), hostWindow);
    ASSERT_TRUE(canvas->opened);
    EXPECT_EQ(canvas->frame, QRect(0, 0, 1512, 982));
    EXPECT_EQ(canvas->flushCount, 1);
    const Layer* container = morph->shape();
    ASSERT_NE(container, nullptr);
    expectRect(container->frame(), hostWindow);
    // The window's centre in top-left points: 100 + 400 and 50 + 300.
    EXPECT_EQ(canvas->render().pixelColor(500, 350), QColor(220, 40, 40));

    int thens = 0;
    morph->fold([&] { ++thens; });
    const Layer* picture = container->sublayers().front().get();
    const Layer* ink = picture->sublayers().front().get();

    run(0.16 * 0.68);  // the swell: 1.5 % larger, centred, 6 points higher
    // 800 and 600 times 1.015 give 812 and 609. The extra 12 points of width are split, so x is
    // 100 - 6 = 94, and the bottom edge rises from 332 to 338.
    expectRect(shown(container), QRectF(94, 338, 812, 609), 0.05);
    expectRect(shown(picture), QRectF(0, 0, 812, 609), 0.05);
    EXPECT_GT(shown(ink, LayerProperty::opacity), 0);
    EXPECT_LT(shown(ink, LayerProperty::opacity), 0.1);

    // Now about 0.51 s into a fold of 0.68 s, so the width lies between the swollen window and the
    // notch.
    run(0.4);
    EXPECT_EQ(thens, 0);
    EXPECT_LT(shown(container).width(), 812);
    EXPECT_GT(shown(container).width(), 186);

    // About 0.71 s in all. Without a drain the layers are still in the tree, so the end values can
    // be read through the raw pointers before the completion takes the shape away.
    time.advance(0.2);  // over, but the completion has not run yet
    expectRect(shown(container), notch);
    expectRect(shown(ink), QRectF(0, 0, 186, 32));
    EXPECT_EQ(shown(ink, LayerProperty::opacity), 1);
    EXPECT_EQ(shown(container, LayerProperty::shadowOpacity), 0);
    EXPECT_EQ(shown(picture, LayerProperty::cornerRadius), 10);
    QImage image = canvas->render();
    // The middle of the notch, 663 + 93 across and 16 down; the next pixel is where the snapshot
    // used to be.
    EXPECT_EQ(image.pixelColor(756, 16), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(500, 350).alpha(), 0);

    drainMainQueue();
    EXPECT_EQ(thens, 1);
    EXPECT_EQ(morph->shape(), nullptr);
    ASSERT_NE(morph->root(), nullptr);
    EXPECT_TRUE(morph->root()->sublayers().empty());
    EXPECT_TRUE(canvas->opened);  // the empty canvas stays until a fade closes it
    run(2);
    EXPECT_EQ(thens, 1);
}

TEST_F(MorphTest, PourDuringAFoldEndsTheFoldAndStaysCurrent) {
    morph->show(snapshot(), hostWindow);
    int thens = 0;
    morph->fold([&] { ++thens; });
    // Less than half of the fold, so its animations are cut off by the pour and do not run out.
    run(0.3);
    morph->pour(hostWindow);
    const Layer* poured = morph->shape();
    run(0.01);
    EXPECT_EQ(thens, 1);  // the snapshot went at once, so the fold is over
    // The fold's completion runs after the pour has set its shape and must not clear it.
    EXPECT_EQ(morph->shape(), poured);
    ASSERT_EQ(morph->root()->sublayers().size(), 1u);
    run(2);  // the pour's own fade still finds its shape and closes the canvas
    EXPECT_FALSE(canvas->opened);
}

TEST_F(MorphTest, FoldWithNothingToFoldContinuesAtOnce) {
    int thens = 0;
    morph->fold([&] { ++thens; });
    EXPECT_EQ(thens, 1);
    EXPECT_FALSE(canvas->opened);

    morph->pour(hostWindow);  // a pour shape is no snapshot
    morph->fold([&] { ++thens; });
    // No time passes and no queue is drained between the calls: with nothing to fold, the
    // continuation runs inside fold itself.
    EXPECT_EQ(thens, 2);
    EXPECT_NE(morph->shape(), nullptr);
}

TEST_F(MorphTest, PourSpringsFromTheNotchAndEndsEarlyOnPourEnd) {
    morph->pour(hostWindow);
    const Layer* shape = morph->shape();
    ASSERT_NE(shape, nullptr);
    expectRect(shown(shape), notch);
    EXPECT_EQ(shown(shape, LayerProperty::cornerRadius), 10);

    run(0.2);
    QRectF r = shown(shape);
    EXPECT_GT(r.width(), 186);
    // Flips the shape into the canvas's top-left points. The repainted area has to reach 28 points
    // past it on each side, or the glow would leave traces as the shape moves.
    QRectF inWindow(r.x(), 982 - r.y() - r.height(), r.width(), r.height());
    EXPECT_TRUE(QRectF(canvas->lastDirty).contains(inWindow.adjusted(-28, -28, 28, 28)));

    run(0.8);
    expectRect(shown(shape), hostWindow);
    EXPECT_EQ(shown(shape, LayerProperty::cornerRadius), 12);
    QImage image = canvas->render();
    EXPECT_EQ(image.pixelColor(500, 350), QColor(Qt::black));
    // The first pixel lies on the window's top edge at y 50, the second 10 points above it, where
    // only the glow reaches.
    QColor rim = image.pixelColor(500, 50), glow = image.pixelColor(500, 40);
    EXPECT_GT(rim.blue(), rim.red() + 30);
    EXPECT_GT(glow.alpha(), 0);
    EXPECT_GT(glow.green(), glow.red());
    EXPECT_EQ(image.pixelColor(10, 900).alpha(), 0);

    morph->fadeOut();  // "pourEnd" at 1 s
    // The morph lets go of the shape at once, while the layer stays in the tree until its fade
    // ends; that keeps the pointer usable below.
    EXPECT_EQ(morph->shape(), nullptr);
    run(0.16);
    EXPECT_NEAR(shape->presented(LayerProperty::opacity, now()).x(), 0.5, 0.05);
    EXPECT_TRUE(canvas->opened);
    // 0.36 s after the fade began, past its end.
    run(0.2);
    EXPECT_FALSE(canvas->opened);
    EXPECT_EQ(morph->root(), nullptr);

    // Passes 1.6 s after the pour, when its hold timer fires.
    run(1);  // the pour's own fade finds nothing
    EXPECT_FALSE(canvas->opened);
    EXPECT_EQ(canvas->openCount, 1);
}

TEST_F(MorphTest, SecondPourReplacesTheFirstAndTheFirstTimerFadesIt) {
    morph->pour(hostWindow);
    run(1);
    morph->pour(QRectF(200, 100, 400, 300));
    const Layer* second = morph->shape();
    ASSERT_EQ(morph->root()->sublayers().size(), 1u);
    EXPECT_EQ(morph->root()->sublayers().front().get(), second);

    // The first pour's timer fades whichever shape is current, so the second one goes after 0.61 s
    // instead of its own 1.6 s.
    run(0.61);  // 1.6 s after the first pour
    EXPECT_EQ(morph->shape(), nullptr);
    EXPECT_LT(second->presented(LayerProperty::opacity, now()).x(), 1);
    run(0.33);
    EXPECT_FALSE(canvas->opened);
    run(1);  // the second pour's timer
    EXPECT_FALSE(canvas->opened);
    EXPECT_EQ(canvas->openCount, 1);
}

TEST_F(MorphTest, PourDuringAFadeKeepsTheCanvasOpen) {
    morph->pour(hostWindow);
    run(0.5);
    morph->fadeOut();
    run(0.1);
    morph->pour(QRectF(200, 100, 400, 300));
    // A shape that is already fading is left to finish, unlike a current one, which the next pour
    // removes at once.
    EXPECT_EQ(morph->root()->sublayers().size(), 2u);  // the old one still fading
    run(0.3);
    // The old fade has ended by now; its completion may close the canvas only when no other shape
    // is left.
    EXPECT_TRUE(canvas->opened);
    ASSERT_EQ(morph->root()->sublayers().size(), 1u);
    EXPECT_EQ(morph->root()->sublayers().front().get(), morph->shape());
    EXPECT_EQ(canvas->openCount, 1);
}

TEST_F(MorphTest, WithoutACompositorTheCanvasIsCutToTheShape) {
    canvas->hardEdged = true;
    morph->pour(hostWindow);
    run(1);
    EXPECT_TRUE(canvas->drawn.contains(QPoint(500, 350)));
    // The corner point of the window's rectangle, which a radius of 12 cuts away.
    EXPECT_FALSE(canvas->drawn.contains(QPoint(100, 50)));  // outside the rounded corner
    EXPECT_FALSE(canvas->drawn.contains(QPoint(10, 900)));
}

TEST_F(MorphTest, NothingHappensWithoutAScreen) {
    morph->show(snapshot(), hostWindow);
    screens->set({});  // the screen goes away before the fold
    int thens = 0;
    morph->fold([&] { ++thens; });
    EXPECT_EQ(thens, 1);
    EXPECT_EQ(morph->shape(), nullptr);
    morph->fadeOut();

    // The old morph and panel go in this order before start replaces them, so no morph is left on
    // a destroyed panel. From here screens and canvas point to new fakes.
    morph.reset();
    panel.reset();
    start({});
    morph->pour(hostWindow);
    morph->show(snapshot(), hostWindow);
    morph->fold([&] { ++thens; });
    EXPECT_EQ(thens, 2);
    EXPECT_EQ(canvas->openCount, 0);

    morph->pour(hostWindow);
    run(2);  // nor does a later fade
    EXPECT_EQ(canvas->openCount, 0);
    EXPECT_EQ(morph->root(), nullptr);
}

TEST_F(MorphTest, MovesOnTheFrameClockOfTheViews) {
    double width = 10;
    // The view animation lasts 2 s, so the frame clock is already running when the pour starts and
    // still runs at the end of the test.
    kit::Stage stage([&] { return kit::View(kit::Color::white()).frame(width, 10); });
    kit::withAnimation(kit::Animation::linear(2), [&] {
        kit::noteChange();
        width = 100;
    });
    ostrel::drainMainQueue();  // the views take the turn's writes when it ends
    const int viewsAlone = time.pending();
    ASSERT_GT(viewsAlone, 0);
    morph->pour(hostWindow);
    // Compared with the count before the pour, so the test does not depend on how many timers the
    // views hold.
    EXPECT_EQ(time.pending(), viewsAlone + 1);  // the pour's hold timer, and no clock of its own
    run(1);
    expectRect(shown(morph->shape()), hostWindow);
}
