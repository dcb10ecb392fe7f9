// The pull rail, the notes pull tail and the back-to-notes indicator follow the pull values.
#include "island/blocks/view_fixture.h"
#include "island/core/theme.h"
#include "island/notes/back_to_notes.h"
#include "island/notes/pull_rail.h"
#include "island/notes/pull_tail.h"
#include "island/notes/pulse_ring.h"

namespace ostrel {
namespace {

using namespace kit;

// Checks the pull rail, the pull tail, the back indicator and the pulse ring at chosen pull
// distances, mostly just short of a threshold and right on it. PullRail::dot and BackToNotes::look
// are called directly, as they return a plain description of what to draw. The views go on the
// stage, where a test writes the model's pull fields, calls settle() to let the springs finish,
// and then probes scale, opacity, text or position by tag. The ring test needs no pull and moves
// the clock instead.
class PullIndicatorTest : public ViewTest {
protected:
    double centreY(const QString& tag) { return frameOf(tag).center().y(); }
};

TEST_F(PullIndicatorTest, RailDotsLightByThePullAndTheLastOnlyOnceArmed) {
    const Color blue = Color::from(sysBlue);
    struct Case {
        const char* name;
        int dot;
        double pull;
        bool armed;
        bool lit;
        Color fill;
        double scale;
    };
    // Dots 4 and 10 are the steps, with scales 0.8 and 1.15 where a plain dot has 0.55 and 1. Dot
    // 4 turns on between 107 and 108 points, where pullK() passes 3.999. Distance alone does not
    // light dot 10: at 285 points it is still dark for want of arming.
    const Case cases[] = {
        {"dot 0 at the first points", 0, 3, false, true, Color::white(1, 0.9), 1.0},
        {"a plain dot ahead of the finger", 1, 3, false, false, Color::white(1, 0.14), 0.55},
        {"the notifications step at 107", 4, 107, false, false, Color::white(1, 0.22), 0.8},
        {"the notifications step at 108", 4, 108, false, true, Color::white(), 1.15},
        {"the search step reached, not held", 10, 285, false, false, Color::white(1, 0.22), 0.8},
        {"the search step armed", 10, 286, true, true, blue, 1.15},
    };
    for (const Case& c : cases) {
        m->pull = c.pull;
        // dot() takes the position along the rail, not points, so the pull goes through the model
        // to be converted by pullK().
        const PullRail::Dot d = PullRail::dot(c.dot, m->pullK(), c.armed);
        EXPECT_EQ(d.lit, c.lit) << c.name;
        EXPECT_EQ(d.fill, c.fill) << c.name;
        EXPECT_DOUBLE_EQ(d.scale, c.scale) << c.name;
    }
}

TEST_F(PullIndicatorTest, RailLabelsAndRingsFollowTheSteps) {
    show([this] { return View(PullRail{*m}).frame(320, 200); });
    struct Case {
        const char* name;
        double pull;
        bool armed;
        bool ring4, ring10;
        double notes, search;
        QString searchSub;
    };
    // At 270 points and not yet armed both labels show: the notifications label because that step
    // still holds, the search label because the last dot is reached. Arming hides the first.
    const Case cases[] = {
        {"before the first step", 107, false, false, false, 0, 0, "Hold to search"},
        {"at the first step", 108, false, true, false, 1, 0, "Hold to search"},
        {"at the last step, holding", 270, false, true, false, 1, 1, "Hold to search"},
        {"armed", 270, true, true, true, 0, 1, "Let go to search"},
    };
    for (const Case& c : cases) {
        m->pull = c.pull;
        m->searchArmed = c.armed;
        settle();
        EXPECT_EQ(present("rail.ring.4"), c.ring4) << c.name;
        EXPECT_EQ(present("rail.ring.10"), c.ring10) << c.name;
        EXPECT_NEAR(probe("Notifications").opacity, c.notes, 1e-9) << c.name;
        EXPECT_NEAR(probe("Search").opacity, c.search, 1e-9) << c.name;
        // A label that is off has opacity 0 but stays in the tree, so its text can be read in
        // every case.
        EXPECT_EQ(probe("Notifications").text, "NotificationsLet go to open");
        EXPECT_EQ(probe("Search").text, "Search" + c.searchSub) << c.name;
    }
    // The rail lies over other content and must let touches through.
    EXPECT_FALSE(probe("Notifications").hitTestable);
}

TEST_F(PullIndicatorTest, RailHangsUnderTheNotchAndTheGlowStopsAtTheLastDot) {
    show([this] { return View(PullRail{*m}).frame(320, 200); });
    // Far past the last dot: k is 11.44 while the glow must stay at 10.
    m->pull = 540;
    settle();
    EXPECT_NEAR(m->pullK(), 11.44, 0.01);
    // The first dot's centre lies 2 points below the notch, 32 + 2 = 34. The dots follow 11 points
    // apart, which puts dot 10 another 110 lower.
    EXPECT_NEAR(centreY("rail.dot.0"), 34, 1e-9) << "a 32-point notch";
    EXPECT_NEAR(centreY("rail.dot.10"), 34 + 110, 1e-9);
    EXPECT_NEAR(centreY("rail.glow"), centreY("rail.dot.10"), 1e-9);
    // The labels are centred 80 points either side of the middle of the 320-point frame.
    EXPECT_NEAR(frameOf("Notifications").center().x(), 160 + 80, 1e-9);
    EXPECT_NEAR(frameOf("Search").center().x(), 160 - 80, 1e-9);
    m->hasNotch = false;
    m->themeTick = m->themeTick + 1;  // the plain notch fields redraw nothing themselves
    settle();
    EXPECT_NEAR(centreY("rail.dot.0"), 41.5, 1e-9) << "the pill";
}

TEST_F(PullIndicatorTest, TailLightsItsDotsAndArmsAtTheFullPull) {
    show([this] { return View(NotesPullTail{*m}).frame(460, 120, Alignment::bottom); });
    struct Case {
        const char* name;
        double pull;
        bool armed;
        int lit;
        bool ring;
        QString hint;
    };
    // The first dot lights at 42.5, a quarter of the full 170, and all three are lit by 169. The
    // ring needs both the full pull and arming, so the rows with just one of them expect none.
    const Case cases[] = {
        {"just under way", 10, false, 0, false, "Keep pulling"},
        {"just short of the first dot", 42, false, 0, false, "Keep pulling"},
        {"the first dot", 42.5, false, 1, false, "Keep pulling"},
        {"armed is not enough short of the pull", 169, true, 3, false, "Keep pulling"},
        {"the full pull, held too briefly", 170, false, 3, false, "Hold to search"},
        {"armed", 170, true, 3, true, "Let go to search"},
    };
    for (const Case& c : cases) {
        m->notesPull = c.pull;
        m->searchArmed = c.armed;
        settle();
        // The first `lit` dots are at full size and the rest at 0.55, so a count is enough to
        // describe the column.
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(probe(QStringLiteral("tail.dot.%1").arg(i)).scale, i < c.lit ? 1.0 : 0.55)
                << c.name << " dot " << i;
        EXPECT_EQ(present("tail.ring"), c.ring) << c.name;
        EXPECT_DOUBLE_EQ(probe("tail.search").scale, c.ring ? 1.15 : 0.8) << c.name;
        EXPECT_EQ(probe("tail.hint").text, c.hint) << c.name;
        // The dot column stays on the centre line whatever the words say.
        EXPECT_NEAR(frameOf("tail.search").center().x(), 230, 1e-9) << c.name;
    }
    m->notesPull = 10;
    settle();
    EXPECT_NEAR(probe("tail").opacity, 0.5, 1e-9);
    // The words sit inside the tail, so their probed opacity includes its 0.5. Their own part
    // grows with the pull from 0.35 to 1: at 10 of 170 it is about 0.388, which gives 0.194.
    EXPECT_NEAR(probe("tail.words").opacity, 0.5 * (0.35 + 0.65 * 10 / 170), 1e-9);
}

TEST_F(PullIndicatorTest, BackToNotesSaysWhatLettingGoDoes) {
    struct Case {
        const char* name;
        double pull, lift;
        QString icon, title, second;
        double p;
    };
    // Pull and lift each need 110 points to go back, and a lift of 230 turns going back into
    // hiding. The fill p stops at 1, so 229 and 110 look the same. With a pull of 80 and a lift of
    // 40 the fill is 80 / 110, about 0.73, yet the icon and words follow the lift.
    const Case cases[] = {
        {"half way down", 55, 0, "arrow.down", "Notifications", "Keep pulling down", 0.5},
        {"down far enough", 110, 0, "checkmark", "Notifications", "Let go to go back", 1},
        {"half way up", 0, 55, "arrow.up", "Notifications", "Keep pushing up", 0.5},
        {"up far enough", 0, 110, "checkmark", "Notifications", "Let go to go back \u00B7 push on to hide",
         1},
        {"just short of hiding", 0, 229, "checkmark", "Notifications",
         "Let go to go back \u00B7 push on to hide", 1},
        {"hiding", 0, 230, "chevron.up", "Hide", "Let go to put it away", 1},
        {"both: the larger fills, the push speaks", 80, 40, "arrow.up", "Notifications", "Keep pushing up",
         80.0 / 110},
    };
    for (const Case& c : cases) {
        const BackToNotes::Look l = BackToNotes::look(c.pull, c.lift);
        EXPECT_EQ(l.icon, c.icon) << c.name;
        EXPECT_EQ(l.title, c.title) << c.name;
        EXPECT_EQ(l.second, c.second) << c.name;
        EXPECT_DOUBLE_EQ(l.p, c.p) << c.name;
        // Ready goes with a full ring, so it needs no column of its own.
        EXPECT_EQ(l.ready, c.p >= 1) << c.name;
    }

    show([this] { return View(BackToNotes{*m}).frame(460, 70); });
    m->searchLift = 230;
    settle();
    EXPECT_EQ(probe("back.title").text, "Hide");
    EXPECT_EQ(probe("back.ring").symbols, QStringList{"chevron.up"});
    // The ring swells to 1.12 once letting go would act, and is back at 1 for the half-way lift
    // below.
    EXPECT_DOUBLE_EQ(probe("back.ring").scale, 1.12);
    m->searchLift = 55;
    settle();
    EXPECT_EQ(probe("back.ring").symbols, QStringList{"arrow.up"});
    EXPECT_DOUBLE_EQ(probe("back.ring").scale, 1.0);
}

TEST_F(PullIndicatorTest, PulseRingsGrowAndFadeThenStartAgainSmall) {
    stage = std::make_unique<Stage>([] { return View(PulseRing{Color::white()}).frame(60, 60); });
    // Later moments are reckoned from this reading, so time spent in one round does not shift the
    // next.
    const double start = time.monotonic();
    // The full size is 25 points: 25 * 0.45 = 11.25 at the start and 25 * 1.9 = 47.5 at the end.
    EXPECT_NEAR(probe("pulse.ring").scale, 0.45, 1e-9) << "11.25 points across";
    EXPECT_NEAR(probe("pulse.ring").opacity, 0.9, 1e-9);
    // Each cycle of 1.3 s ends near 1.9 times (47.5 points) and nothing, then starts small again.
    for (double cycle : {0.0, 1.3}) {
        // Goes to 1.28 s into the cycle, 0.02 s before its end. For the second round that is 2.58
        // s after the start.
        advance(start + cycle + 1.28 - time.monotonic());
        EXPECT_GT(probe("pulse.ring").scale, 1.85) << cycle;
        EXPECT_LT(probe("pulse.ring").opacity, 0.05) << cycle;
        // Steps over the end of the cycle to 0.04 s into the next. A ring that ran backwards would
        // still be near 1.9 here and almost invisible.
        advance(0.06);
        EXPECT_LT(probe("pulse.ring").scale, 0.9) << cycle << ": no reversing";
        EXPECT_GT(probe("pulse.ring").opacity, 0.6) << cycle;
    }
}

}  // namespace
}  // namespace ostrel
