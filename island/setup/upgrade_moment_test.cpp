// The upgrade moment: the stills of each phase, the live timeline on the virtual clock, the bridge's sway
// and the pictures of the phases.
#include "island/setup/upgrade_moment.h"

#include <cmath>

#include "island/blocks/view_fixture.h"
#include "island/kit/animation.h"

using namespace ostrel;

using namespace kit;

namespace {

constexpr double kW = 540, kH = 172;

class UpgradeMomentTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m->upgradeFrom = QStringLiteral("Tormaly");
    }
    // Places the moment on a live stage, as the island does, without settling it.
    void place(int phase) {
        stage =
            std::make_unique<Stage>([this, phase] { return UpgradeMomentView(*m, phase); }, QSizeF(kW, kH));
        placedAt = time.monotonic();
    }
    // Moves the clock to t seconds after placement in frame-sized steps.
    void playTo(double t) {
        while (time.monotonic() - placedAt < t - 1e-9) {
            time.advance(std::min(1.0 / 120, t - (time.monotonic() - placedAt)));
            drainMainQueue();
        }
    }
    // How far a disc's centre sits from the middle of the frame.
    double discX(const char* tag) { return frameOf(tag).center().x() - kW / 2; }
    // Where the lilac light sways to at t: from -114 toward -104 and back, 1.3 s each way.
    static double swayX(double t) {
        double p = std::fmod(t / 1.3, 2.0);
        if (p > 1) p = 2 - p;
        return -114 + 10 * easedProgress(Animation::easeInOut(1.3), p);
    }
    static double brightness(const QImage& image, int x, int y) { return image.pixelColor(x, y).redF(); }

    double placedAt = 0;
};

TEST_F(UpgradeMomentTest, EachPhaseSeedsItsFlagsAndOnlyPhaseZeroMoves) {
    struct Case {
        int phase;
        bool meet, flash, named, animates;
    };
    const Case cases[] = {
        {0, false, false, false, true}, {1, true, false, false, false}, {2, true, true, false, false},
        {3, true, true, true, false},   {7, true, true, true, false},   {-1, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        place(c.phase);
        EXPECT_EQ(discX("upgrade.lilac"), c.meet ? 0 : -114);
        EXPECT_EQ(discX("upgrade.teal"), c.meet ? 0 : 104);
        EXPECT_EQ(probe("upgrade.lilac").scale, c.named ? 0.4 : c.meet ? 1 : 0.9);
        EXPECT_EQ(probe("upgrade.caption").opacity, c.meet ? 0 : 1);
        EXPECT_EQ(probe("upgrade.glow").opacity, c.meet && !c.flash ? 1 : 0);
        EXPECT_NEAR(probe("upgrade.glow").scale, c.flash ? 3.4 : 0.2, 1e-9);
        EXPECT_EQ(probe("upgrade.spark.1").opacity, c.meet && !c.flash ? 1 : 0);
        EXPECT_EQ(probe("upgrade.name").opacity, c.named ? 1 : 0);
        EXPECT_EQ(probe("upgrade.lilac").opacity, c.named ? 0 : 1);
        EXPECT_EQ(stage->animating(), c.animates);
        playTo(4);
        EXPECT_EQ(probe("upgrade.name").opacity, c.phase == 0 || c.named ? 1 : 0) << "after 4 s";
        EXPECT_TRUE(fx.sounds().isEmpty() == (c.phase != 0));
        fx.calls.clear();
    }
}

TEST_F(UpgradeMomentTest, TheLiveTimelineFromPlacement) {
    place(0);
    playTo(0.5);
    EXPECT_NEAR(discX("upgrade.lilac"), swayX(0.5), 0.5) << "the lights sway until they meet";
    EXPECT_GT(discX("upgrade.lilac"), -114);
    playTo(0.9);
    EXPECT_GT(discX("upgrade.lilac"), -40) << "and slide together from 0.55 s";
    EXPECT_LT(probe("upgrade.caption").opacity, 0.5);
    playTo(1.0);
    EXPECT_TRUE(fx.sounds().isEmpty());
    EXPECT_LT(probe("upgrade.glow").scale, 0.3);
    playTo(1.3);
    EXPECT_EQ(fx.sounds(), QStringList{"sound paired 0 1"});
    EXPECT_GT(probe("upgrade.glow").scale, 1) << "the glow swells from 1.05 s";
    EXPECT_EQ(probe("upgrade.name").opacity, 0);
    EXPECT_EQ(probe("upgrade.name").blur, 8);
    const double spread = frameOf("upgrade.name").width();

    // The name condenses from wide letter spacing and sharpens from 1.35 s.
    playTo(1.6);
    EXPECT_GT(probe("upgrade.name").opacity, 0.1);
    EXPECT_LT(frameOf("upgrade.name").width(), spread - 20);
    EXPECT_LT(probe("upgrade.name").blur, 8);

    // The shine crosses the block from half its width before it to 1.2 widths after its start.
    const QRectF block = frameOf("upgrade.name").united(frameOf("upgrade.subline"));
    auto shineAt = [&](double t) {
        playTo(t);
        return (frameOf("upgrade.shine").left() - block.left()) / block.width();
    };
    EXPECT_NEAR(shineAt(1.85), -0.5, 0.01);
    // Drawn one frame behind at most.
    EXPECT_NEAR(shineAt(2.45), -0.5 + 1.7 * easedProgress(Animation::easeInOut(1.1), 0.5), 0.03);
    EXPECT_NEAR(shineAt(3.05), 1.2, 0.01);

    playTo(4);
    EXPECT_EQ(fx.sounds().size(), 1);
    EXPECT_EQ(probe("upgrade.lilac").opacity, 0);
    EXPECT_EQ(probe("upgrade.name").blur, 0);
    EXPECT_EQ(probe("upgrade.subline").text, "Tormaly is now Pelloran. Everything came with you.");
}

TEST_F(UpgradeMomentTest, ThePairedSoundPlaysAlsoWhenTheViewWentAway) {
    place(0);
    playTo(0.5);
    stage.reset();
    playTo(1.2);
    EXPECT_EQ(fx.sounds(), QStringList{"sound paired 0 1"});
}

TEST_F(UpgradeMomentTest, InTheBridgeTheLightsOnlySway) {
    m->bridging = true;
    m->upgradeFrom = std::nullopt;
    place(0);
    for (double t : {0.65, 1.3, 2.6, 3.9, 5.0}) {
        playTo(t);
        EXPECT_NEAR(discX("upgrade.lilac"), swayX(t), 0.5) << t;
    }
    // A later change of the flag starts nothing.
    m->bridging = false;
    playTo(8);
    EXPECT_TRUE(fx.sounds().isEmpty());
    EXPECT_EQ(probe("upgrade.name").opacity, 0);
    EXPECT_EQ(probe("upgrade.caption").opacity, 1);
    EXPECT_TRUE(stage->animating());
    EXPECT_EQ(probe("upgrade.subline").text, " is now Pelloran. Everything came with you.");
}

TEST_F(UpgradeMomentTest, StillsOfThePhases) {
    auto still = [&](int phase) { return render(UpgradeMomentView(*m, phase).frame(kW, kH), kW, 2); };
    // Phase 0: two discs apart, nothing between them, the caption under them.
    const QImage apart = still(0);
    const int y = 2 * (86 - 6);
    EXPECT_EQ(apart.pixelColor(2 * 156, y).rgb(), QColor::fromRgbF(0.506, 0.549, 0.973).rgb());
    EXPECT_EQ(apart.pixelColor(2 * 374, y).rgb(), QColor::fromRgbF(0.369, 0.918, 0.831).rgb());
    EXPECT_EQ(apart.pixelColor(2 * 270, y).alpha(), 0);
    int caption = 0;
    for (int x = 2 * 200; x < 2 * 340; ++x) caption += apart.pixelColor(x, 2 * 132).alpha() > 100;
    EXPECT_GT(caption, 10);

    // Phase 1: one merged disc, the teal screened onto the lilac, lit white where they met.
    const QImage met = still(1);
    EXPECT_EQ(met.pixelColor(2 * 156, y).alpha(), 0);
    EXPECT_EQ(met.pixelColor(2 * 374, y).alpha(), 0);
    const QColor merged = met.pixelColor(2 * (270 - 12), y);
    EXPECT_NEAR(merged.redF(), 1 - (1 - 0.506) * (1 - 0.369), 0.03);
    EXPECT_NEAR(merged.blueF(), 1 - (1 - 0.973) * (1 - 0.831), 0.03);
    EXPECT_NEAR(met.pixelColor(2 * 270, y).redF(), 0.369, 0.01) << "a teal spark on top at the meeting point";
    double glow = 0;
    for (int x = 2 * 263; x < 2 * 268; ++x) glow = std::max(glow, double(met.pixelColor(x, y).redF()));
    EXPECT_GT(glow, merged.redF() + 0.08) << "the small glow around it";

    // Phase 3: the name, and no discs.
    const QImage named = still(3);
    EXPECT_EQ(named.pixelColor(2 * 156, y).alpha(), 0);
    EXPECT_EQ(named.pixelColor(2 * 374, y).alpha(), 0);
    int white = 0;
    for (int x = 2 * 200; x < 2 * 340; ++x) white += named.pixelColor(x, 2 * 74).rgb() == qRgb(255, 255, 255);
    EXPECT_GT(white, 20);
}

TEST_F(UpgradeMomentTest, TheShineLightsTheLettersAndNothingBetweenThem) {
    stage = std::make_unique<Stage>(
        [this] { return UpgradeMomentView(*m, 0).frame(kW, kH).background(Color::black()); }, QSizeF(kW, kH));
    placedAt = time.monotonic();
    playTo(2.45);
    const QImage lit = stage->image(2);
    const QRectF name = frameOf("upgrade.name"), sub = frameOf("upgrade.subline");
    const double bandLeft = frameOf("upgrade.shine").left(),
                 bandWidth = 0.35 * frameOf("upgrade.shine").width();
    playTo(3.3);
    const QImage after = stage->image(2);

    // The letters still settle by a fraction of a point sideways; the top and bottom edges of the
    // strokes do not move with that, so the light shows there.
    auto flatEdge = [&](int x, int y) {
        const double v = brightness(after, x, y);
        return v > 0.1 && v < 0.9 && std::abs(brightness(after, x - 2, y) - v) < 0.01 &&
               std::abs(brightness(after, x + 2, y) - v) < 0.01;
    };
    struct Edges {
        int flat = 0, lit = 0;
    };
    auto edgesIn = [&](const QRectF& area) {
        Edges e;
        for (int y = int(2 * area.top()); y < int(2 * area.bottom()); ++y)
            for (int x = int(2 * area.left()); x < int(2 * area.right()); ++x) {
                if (!flatEdge(x, y)) continue;
                ++e.flat;
                e.lit += brightness(lit, x, y) > brightness(after, x, y) + 0.05;
            }
        return e;
    };
    const QRectF band(bandLeft + 0.2 * bandWidth, name.top(), 0.6 * bandWidth, name.height());
    const Edges under = edgesIn(band);
    EXPECT_GE(under.flat, 5);
    EXPECT_EQ(under.lit, under.flat) << "every edge of the letters under the band lights up";
    const Edges left = edgesIn(QRectF(name.left(), name.top(), bandLeft - name.left(), name.height()));
    EXPECT_GE(left.flat, 5);
    EXPECT_EQ(left.lit, 0) << "left of the band";
    const Edges subLine = edgesIn(QRectF(band.left(), sub.top(), band.width(), sub.height()));
    EXPECT_GE(subLine.flat, 5);
    EXPECT_EQ(subLine.lit, 0) << "never the sub-line";

    // Between the letters, away from their edges, the band leaves the black untouched.
    int gaps = 0, litGaps = 0;
    for (int y = int(2 * name.top()); y < int(2 * name.bottom()); ++y)
        for (int x = int(2 * band.left()); x < int(2 * band.right()); ++x) {
            bool clear = true;
            for (int dy = -3; dy <= 3 && clear; ++dy)
                for (int dx = -3; dx <= 3 && clear; ++dx) clear = brightness(after, x + dx, y + dy) == 0;
            if (!clear) continue;
            ++gaps;
            litGaps += brightness(lit, x, y) > 0;
        }
    EXPECT_GT(gaps, 50);
    EXPECT_EQ(litGaps, 0);
}

}  // namespace
