// The intro: the tile's entrance once per placement, the cross-fading line, the accent, and the switch to
// the upgrade moment and back.
#include "island/setup/intro_view.h"

#include "island/blocks/view_fixture.h"
#include "island/core/theme.h"
#include "island/kit/animation.h"

using namespace ostrel;

using namespace kit;

namespace {

constexpr double kW = 460, kH = 190;

class IntroViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m->intro = QStringLiteral("Welcome");
        saved = {accent, accentDeep, onAccent, accentHex};
    }
    void TearDown() override {
        accent = saved.accent;
        accentDeep = saved.deep;
        onAccent = saved.on;
        accentHex = saved.hex;
        ViewTest::TearDown();
    }
    // Places the intro on a live stage, as the island does, without settling it; `shown` takes it off.
    void place() {
        stage = std::make_unique<Stage>(
            [this] { return shown ? IntroView(*m).frame(kW, kH).background(Color::black()) : View(); },
            QSizeF(kW, kH));
    }
    // Moves the clock in frame-sized steps, checking the tile after each frame.
    void play(
        double seconds, const std::function<void()>& eachFrame = [] {}) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 120) {
            advance(1.0 / 120);
            eachFrame();
        }
    }
    void expectTileAt(double scale, double opacity, double blur, const char* when) {
        const Probe tile = probe("intro.tile");
        EXPECT_NEAR(tile.scale, scale, 0.01) << when;
        EXPECT_NEAR(tile.opacity, opacity, 0.01) << when;
        EXPECT_NEAR(tile.blur, blur, 0.05) << when;
    }
    // The entrance from placement: still waiting at 0.05 s, on its spring from 0.1 s, arrived by 2 s.
    void expectEntrance() {
        expectTileAt(0.5, 0, 8, "at placement");
        play(0.05);
        expectTileAt(0.5, 0, 8, "during the delay");
        play(0.35);
        const double left = springAt(Animation::spring(0.7, 0.7), 1, 0, 0.3).x;
        expectTileAt(1 - 0.5 * left, 1 - left, 8 * left, "0.3 s into the spring");
        play(1.6);
        expectTileAt(1, 1, 0, "arrived");
    }
    void expectTileStays() {
        play(1, [&] { expectTileAt(1, 1, 0, "while it stays on screen"); });
    }

    bool shown = true;
    struct {
        QColor accent, deep, on;
        QString hex;
    } saved;
};

TEST_F(IntroViewTest, TheEntrancePlaysOncePerPlacementAndANewLineOnlyCrossFades) {
    place();
    expectEntrance();
    EXPECT_EQ(probe("intro.line").text, "Welcome");
    const QRectF line = frameOf("intro.line");
    const QImage before = stage->image(2);

    m->intro = QStringLiteral("Your phone is here");
    advance(0.1);
    EXPECT_TRUE(stage->animating()) << "the line cross-fades";
    const QImage mid = stage->image(2);
    // Halfway, the pixels of either text are neither fully there nor fully gone.
    int between = 0;
    for (int y = int(2 * line.top()); y < int(2 * line.bottom()); ++y)
        for (int x = 0; x < mid.width(); ++x) {
            const int was = before.pixelColor(x, y).red(), now = mid.pixelColor(x, y).red();
            between += was > 200 && now > 30 && now < 200;
        }
    EXPECT_GT(between, 20);
    expectTileStays();
    EXPECT_EQ(probe("intro.line").text, "Your phone is here");

    // Off screen and back: a new placement, a new entrance.
    shown = false;
    noteChange();
    advance(0.5);
    EXPECT_FALSE(present("intro.tile"));
    shown = true;
    noteChange();
    drainMainQueue();
    expectEntrance();
}

TEST_F(IntroViewTest, ANewAccentRecoloursTheTileWithoutANewEntrance) {
    place();
    play(2);
    const QRectF tile = frameOf("intro.tile");
    // Inside the gradient near its top-left corner, on the symbol's stroke, and in the shadow under it.
    const QPointF face = tile.topLeft() + QPointF(10, 10),
                  below = QPointF(tile.center().x(), tile.bottom() + 8);
    auto colourAt = [&](QPointF p) { return pixel(stage->image(2), p, 2); };
    const QColor faceBefore = colourAt(face), shadowBefore = colourAt(below);
    EXPECT_GT(faceBefore.green(), faceBefore.red() + 60) << "the default accent is teal";

    ASSERT_TRUE(setAccent(QStringLiteral("#ff3b30")));
    m->themeTick = m->themeTick + 1;
    advance(0.01);
    expectTileAt(1, 1, 0, "right after the change");
    const QColor faceAfter = colourAt(face), shadowAfter = colourAt(below);
    EXPECT_GT(faceAfter.red(), faceAfter.green() + 60) << "the gradient follows";
    EXPECT_GT(shadowAfter.red(), shadowBefore.red() + 10) << "and the shadow";
    EXPECT_LT(shadowAfter.green(), shadowBefore.green());
    expectTileStays();
}

TEST_F(IntroViewTest, TheSymbolIsDrawnInTheMarkColour) {
    place();
    play(2);
    const QImage image = stage->image(4);
    const QRectF tile = frameOf("intro.tile");
    int marks = 0;
    for (int y = int(4 * (tile.center().y() - 13)); y < int(4 * (tile.center().y() + 13)); ++y)
        for (int x = int(4 * (tile.center().x() - 13)); x < int(4 * (tile.center().x() + 13)); ++x)
            marks += image.pixelColor(x, y).rgb() == onAccent.rgb();
    EXPECT_GT(marks, 200);
}

TEST_F(IntroViewTest, TheUpgradeMomentTakesThePlaceOfTileAndLine) {
    // Set at the first frame: no tile at any moment.
    m->upgradeFrom = QStringLiteral("Tormaly");
    place();
    play(4, [&] { EXPECT_FALSE(present("intro.tile")); });
    EXPECT_EQ(probe("upgrade.subline").text, "Tormaly is now Pelloran. Everything came with you.");
    EXPECT_FALSE(present("intro.line"));
}

TEST_F(IntroViewTest, AnUpgradeInBetweenBringsTheTileBackWithoutASecondEntrance) {
    place();
    play(2);
    m->upgradeFrom = QStringLiteral("Tormaly");
    play(0.5);
    EXPECT_FALSE(present("intro.tile"));
    EXPECT_TRUE(stage->animating()) << "the moment's timeline runs at once";
    EXPECT_EQ(fx.sounds(), QStringList());
    play(0.7);
    EXPECT_EQ(fx.sounds(), QStringList{"sound paired 0 1"});

    m->upgradeFrom = std::nullopt;
    advance(0.01);
    expectTileStays();
}

}  // namespace
