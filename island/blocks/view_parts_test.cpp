// The shared view parts: wings, pressed buttons, round buttons, avatars, bars and the pulse.
#include "island/blocks/view_parts.h"

#include "island/blocks/view_fixture.h"

using namespace ostrel;

using namespace kit;

namespace {

// Tests the parts in two ways: static functions such as Avatar::letter and Bars::height are called
// directly, while views are shown on a stage and measured by tag, pixel or stage size. After a
// press or a change of state, settle has to run before anything is measured, since it delivers the
// change and finishes the animations.
class PartsTest : public ViewTest {};

TEST_F(PartsTest, WingsKeepTheMiddleClear) {
    show(
        [] {
            return View(Wings{52, View(Color::white()).tag("left"), View(Color::white()).tag("right")});
        },
        QSizeF(300, 40));
    // 300 − 2 · 14 − 52 = 220, half for each wing.
    expectRect(frameOf("left"), {14, 0, 110, 40});
    // The right wing starts at 14 + 110 + 52 = 176 and ends at 286, which leaves the 14 points of
    // padding.
    expectRect(frameOf("right"), {14 + 110 + 52, 0, 110, 40});
}

TEST_F(PartsTest, WingsAlignTheirContentOutward) {
    show([] { return View(Wings{100, Text("L").tag("left"), Text("R").tag("right")}); }, QSizeF(400, 40));
    EXPECT_EQ(frameOf("left").left(), 14);
    EXPECT_NEAR(frameOf("right").right(), 400 - 14, 0.01);
    EXPECT_NEAR(frameOf("left").center().y(), 20, 0.01);
}

TEST_F(PartsTest, PressyShrinksWhilePressed) {
    show([] {
        return Button(
            View(Color::white()).frame(40, 40).tag("label"), [] {}, Pressy());
    });
    EXPECT_EQ(probe("label").scale, 1);
    stage->pointerDown({20, 20});
    // Without this the spring could still be under way and the scale somewhere between 1 and 0.9.
    settle();
    EXPECT_NEAR(probe("label").scale, 0.9, 1e-9);
    stage->pointerUp({20, 20});
    settle();
    EXPECT_EQ(probe("label").scale, 1);
}

TEST_F(PartsTest, RoundClicksBeforeItActs) {
    show([this] {
        // The action writes to the same list as the recorded click sound, so one comparison checks
        // both calls and their order.
        return View(Round{"phone.fill", Color::from(good), Color::white(), 40,
                          [this] { fx.calls << "action"; }})
            .tag("round");
    });
    EXPECT_EQ(frameOf("round").size(), QSizeF(40, 40));
    const QImage image = stage->image(1);
    EXPECT_EQ(pixel(image, {4, 20}, 1).rgb(), good.rgb());  // the green circle fills the frame
    // The point (1, 1) is about 26.9 from the centre (20, 20), well outside the radius of 20.
    EXPECT_LT(pixel(image, {1, 1}, 1).alpha(), 60);         // and is round
    click({20, 20});
    EXPECT_EQ(fx.calls, QStringList({"sound tap 0 1", "action"}));
}

TEST(Avatar, Letter) {
    struct Case {
        QString name, letter;
    };
    // Tabs and no-break spaces count as blanks, and characters without an upper case stay as they
    // are.
    const Case cases[] = {
        {"  ada", "A"}, {"", "?"},
        {" \t ", "?"},  {"7 dwarves", "7"},
        {"!bang", "!"}, {QString::fromUtf8("\u00a0\u00e9mile"), QString::fromUtf8("\u00c9")},
    };
    for (const Case& c : cases) EXPECT_EQ(Avatar::letter(c.name), c.letter) << c.name.toStdString();
}

TEST(Avatar, HueIsStableAndInSteps) {
    const double h = Avatar::hue("Mara Lind");
    EXPECT_EQ(h, Avatar::hue("Mara Lind"));
    EXPECT_GE(h, 0);
    EXPECT_LT(h, 1);
    // A hue in steps of 1/360 gives a whole number times 360, apart from rounding.
    EXPECT_NEAR(h * 360, std::round(h * 360), 1e-9);
}

TEST_F(PartsTest, AvatarIsItsSize) {
    show([] { return View(Avatar{"ada", 36}).tag("avatar"); });
    EXPECT_EQ(frameOf("avatar").size(), QSizeF(36, 36));
}

TEST(Bars, Heights) {
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Bars::height(i, 1234.5, false), 3);
        // 7e8 seconds is about 22 years after the reference date, so large values of t are covered
        // as well as small ones.
        for (double t : {0.0, 0.3, 100.7, 7e8}) {
            const double h = Bars::height(i, t, true);
            EXPECT_GE(h, 3.5);
            EXPECT_LE(h, 14);
        }
    }
}

TEST_F(PartsTest, BarsAtRestAndEmpty) {
    show([] { return View(Bars{false}); });
    // 7 bars of 2.6 × 3 with 2.5 between them.
    EXPECT_NEAR(stage->size().width(), 7 * 2.6 + 6 * 2.5, 1e-9);
    EXPECT_NEAR(stage->size().height(), 3, 1e-9);
    // Both counts take the early return with an empty view, which has no size.
    for (int count : {0, -3}) {
        show([count] { return View(Bars{true, Color::white(), count}); });
        EXPECT_EQ(stage->size(), QSizeF(0, 0));
    }
}

TEST_F(PartsTest, BarsWaveWhilePlaying) {
    bool playing = false;
    show([&] { return View(Bars{playing, Color::white(), 5}); });
    playing = true;
    // The body reads playing by reference, and a plain bool cannot announce its change, so the
    // stage has to be told to update.
    stage->update();
    settle();
    const double first = stage->size().height();
    EXPECT_GT(first, 3);  // the wave starts at once
    // 0.37 s is longer than the 1/12 s between redraws, so at least one redraw falls within it.
    advance(0.37);        // and moves on by itself
    settle();
    EXPECT_NE(stage->size().height(), first);
}

TEST(Pulse, Phase) {
    EXPECT_EQ(Pulse::phase(0), 0);
    EXPECT_NEAR(Pulse::phase(0.7), 0.5, 1e-9);
    // Just short of a full period: 1.399 / 1.4 = 0.99929. At 1.4 the phase is 0 again.
    EXPECT_NEAR(Pulse::phase(1.399), 0.99929, 1e-4);
    // The thousand whole periods drop out and 0.35 / 1.4 = 0.25 remains; the tolerance is wider
    // because rounding errors grow with t.
    EXPECT_NEAR(Pulse::phase(1.4 * 1000 + 0.35), 0.25, 1e-6);
}

}  // namespace
