// The compact live face: where badge and value sit, the ticking value, and the face's replacement.
#include "island/activity/live_compact.h"

#include "island/blocks/view_fixture.h"

using namespace ostrel;

using namespace kit;

namespace {

class LiveCompactTest : public ViewTest {
protected:
    void showCompact() {
        show([this] { return LiveCompact(*m); }, QSizeF(386, 32));
    }
};

TEST_F(LiveCompactTest, BadgeLeftValueRightOfTheGap) {
    LiveInfo a = liveOf("t");
    a.kind = "timer";
    a.endsAt = now() * 1000 + 3600000;
    m->lives = QList<LiveInfo>{a};
    showCompact();
    expectRect(frameOf("live.glyph"), {14, 6, 20, 20});
    EXPECT_NEAR(frameOf("live.value").right(), 386 - 14, 0.01);
    // "1:00:00", a second later "59:59": the text ticks on its own.
    const double hour = frameOf("live.value").width();
    advance(1);
    settle();
    EXPECT_LT(frameOf("live.value").width(), hour);

    // Without a notch the middle is 52 points: on wings just wide enough for the value, the value
    // begins 52 points after the left wing.
    m->hasNotch = false;
    const double v = frameOf("live.value").width();
    stage->setSize(QSizeF(14 + v + 52 + v + 14, 32));
    settle();
    EXPECT_NEAR(frameOf("live.value").left(), 14 + v + 52, 0.01);
}

TEST_F(LiveCompactTest, AnotherActivityReplacesTheFaceWhole) {
    m->lives = QList<LiveInfo>{liveOf("a"), liveOf("b")};
    showCompact();
    withAnimation(defaultSpring, [&] { m->focus = Island::SatKind::live("b"); });
    drainMainQueue();
    kit::flushChanges();
    advance(0.05);
    const Probe leaving = probe("live.glyph");  // the old face, first in the tree
    EXPECT_TRUE(leaving.leaving);
    EXPECT_GT(leaving.blur, 0);
    settle();
    EXPECT_FALSE(probe("live.glyph").leaving);
}

TEST_F(LiveCompactTest, DoneShowsGoodAndNoActivityTheAccent) {
    showCompact();
    EXPECT_EQ(frameOf("live.value").width(), 0);
    const QRectF glyph = frameOf("live.glyph");
    EXPECT_EQ(pixel(stage->image(2), glyph.topLeft() + QPointF(2, 10), 2).rgb(), accent.rgb());

    LiveInfo a = liveOf("p");
    a.done = true;
    a.short_ = "Delivered";
    m->lives = QList<LiveInfo>{a};
    settle();
    const QImage image = stage->image(2);
    EXPECT_EQ(pixel(image, glyph.topLeft() + QPointF(2, 10), 2).rgb(), good.rgb());
    EXPECT_GT(frameOf("live.value").width(), 0);
}

}  // namespace
