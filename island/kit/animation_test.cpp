// Springs against the equation of motion, retargeting, timed curves and the frame clock.
#include <cmath>

#include "island/kit/kit_fixture.h"
#include "island/kit/motion.h"

namespace kit {
namespace {

// Integrates x'' = -(k x + c v) / m with small RK4 steps: the reference for the closed form.
SpringState integrate(const Animation& s, double x, double v, double t) {
    // The count is fixed, so the step shrinks with t: 0.6 s gives steps of 30 µs.
    const int steps = 20000;
    const double h = t / steps;
    auto acc = [&](double xx, double vv) { return -(s.stiffness * xx + s.damping * vv) / s.mass; };
    for (int i = 0; i < steps; ++i) {
        const double k1x = v, k1v = acc(x, v);
        const double k2x = v + h / 2 * k1v, k2v = acc(x + h / 2 * k1x, v + h / 2 * k1v);
        const double k3x = v + h / 2 * k2v, k3v = acc(x + h / 2 * k2x, v + h / 2 * k2v);
        const double k4x = v + h * k3v, k4v = acc(x + h * k3x, v + h * k3v);
        // The four slopes are weighted 1, 2, 2, 1, the classic Runge-Kutta average. Position and
        // velocity advance together because the acceleration depends on both.
        x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
        v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
    }
    return {x, v};
}

TEST(SpringTest, ResponseAndDampingGiveStiffnessAndDamping) {
    // Works out to a stiffness of about 157.9 and a damping of about 20.1.
    const Animation a = Animation::spring(0.5, 0.8);
    EXPECT_NEAR(a.stiffness, std::pow(2 * M_PI / 0.5, 2), 1e-9);
    EXPECT_NEAR(a.damping, 4 * M_PI * 0.8 / 0.5, 1e-9);
    EXPECT_EQ(a.mass, 1);
}

TEST(SpringTest, ClosedFormMatchesTheEquationOfMotion) {
    // Under-, critically and over-damped, released with and without velocity.
    const Animation springs[] = {Animation::spring(0.4, 0.3), Animation::spring(0.4, 1.0),
                                 Animation::spring(0.4, 1.6), Animation::interpolatingSpring(1, 210, 22)};
    for (const Animation& s : springs) {
        for (double t : {0.05, 0.2, 0.6}) {
            // The release is at +100, so a velocity of -30 already heads for the target.
            for (double v0 : {0.0, -30.0}) {
                const SpringState closed = springAt(s, 100, v0, t);
                const SpringState ref = integrate(s, 100, v0, t);
                EXPECT_NEAR(closed.x, ref.x, 1e-4)
                    << "zeta " << s.damping / (2 * std::sqrt(s.stiffness)) << " t " << t;
                EXPECT_NEAR(closed.v, ref.v, 1e-3);
            }
        }
    }
}

TEST(SpringTest, SettlingDurationIsWhereTheMotionStaysWithinTheBand) {
    // With a damping ratio near 0.76 the spring overshoots by roughly 2.6 %, so it leaves the 0.1
    // % band again after first crossing the target. The settling time has to cover that swing.
    const Animation s = Animation::interpolatingSpring(1, 210, 22);
    const double d = s.settlingDuration();
    EXPECT_GT(d, 0.3);
    EXPECT_LT(d, 1.5);
    // The limit is a little wider than the 0.001 band because settlingDuration() samples only
    // every 1/240 s.
    for (double t = d; t < d + 1; t += 0.01) EXPECT_LE(std::abs(springAt(s, -1, 0, t).x), 0.0011);
    // Just before the reported time the motion is still outside, so the result isn't merely a
    // generous upper bound.
    EXPECT_GT(std::abs(springAt(s, -1, 0, d - 0.02).x), 0.001);
    EXPECT_DOUBLE_EQ(Animation::easeOut(0.16).delay(0.04).settlingDuration(), 0.2);
}

TEST(MotionTest, RetargetingKeepsPositionAndVelocity) {
    Motion m;
    const Animation s = Animation::spring(0.4, 0.8);
    // The arguments used here are start value, start velocity, target, animation and start time.
    m.start(0, 0, 100, s, 0, nullptr);
    const double x = m.value(0.1), v = m.velocity(0.1);
    // Without a clear speed at this point, the velocity check after retargeting would prove
    // little.
    ASSERT_GT(v, 10);
    m.start(x, v, -50, s, 0.1, nullptr);
    EXPECT_NEAR(m.value(0.1), x, 1e-9);
    EXPECT_NEAR(m.velocity(0.1), v, 1e-6);
    // Still moving on toward the old target for a moment, then turning back.
    EXPECT_GT(m.value(0.11), x);
    EXPECT_NEAR(m.value(5), -50, 0.01);
    EXPECT_TRUE(m.finishedAt(5));
}

TEST(MotionTest, RetargetingATimedCurveKeepsItsVelocity) {
    for (const Animation& a : {Animation::linear(1), Animation::easeInOut(1)}) {
        Motion m;
        m.start(0, 0, 100, a, 0, nullptr);
        const double x = m.value(0.5), v = m.velocity(0.5);
        // Halfway, the linear curve moves at 100 per second and the ease-in-out curve at about
        // 172, so both pass with room to spare.
        ASSERT_GT(v, 50);
        m.start(x, v, 0, a, 0.5, nullptr);
        EXPECT_NEAR(m.value(0.5), x, 1e-9);
        EXPECT_NEAR(m.velocity(0.5), v, v * 0.02) << "no jump in speed";
        EXPECT_GT(m.value(0.52), x) << "still going up for a moment";
        // The second motion starts at 0.5 and lasts 1 second, so it ends on its target at 1.5.
        EXPECT_NEAR(m.value(1.5), 0, 1e-9);
        EXPECT_TRUE(m.finishedAt(1.5));
    }
}

TEST(MotionTest, BlendDurationSlidesTheTarget) {
    Motion plain, blended;
    plain.start(0, 0, 0, Animation::spring(0.2, 1), 0, nullptr);
    // Copying after the first start gives both motions the same state, at rest on 0.
    blended = plain;
    plain.start(0, 0, 100, Animation::spring(0.2, 1), 0, nullptr);
    // interactiveSpring() forwards to spring(), so the blend duration is the only difference
    // between the two animations.
    blended.start(0, 0, 100, Animation::interactiveSpring(0.2, 1, 0.25), 0, nullptr);
    // The blended spring pulls toward a target that is still on its way: it lags behind.
    EXPECT_LT(blended.value(0.1), plain.value(0.1) - 5);
    EXPECT_NEAR(blended.value(3), 100, 0.01);
}

TEST(MotionTest, TimedCurvesDelaysAndRepeats) {
    struct Case {
        Animation a;
        double t, expected;
    };
    // All run from 0 to 100. A delay of 0.5 leaves half a second of motion at 1.0, hence 50. At
    // 1.25 a reversing repeat is a quarter of the way back, at 75, while a plain repeat is a
    // quarter into its second pass, at 25. Ease-in and ease-out mirror each other, so 31.5 and
    // 68.5 add up to 100.
    const Case cases[] = {
        {Animation::linear(1), 0.25, 25},
        {Animation::easeIn(1), 0.5, 31.5},
        {Animation::easeOut(1), 0.5, 68.5},
        {Animation::easeInOut(1), 0.5, 50},
        {Animation::linear(1).delay(0.5), 0.5, 0},
        {Animation::linear(1).delay(0.5), 1.0, 50},
        {Animation::linear(1).repeatForever(), 1.25, 75},
        {Animation::linear(1).repeatForever(false), 1.25, 25},
        {Animation::timingCurve(0, 0, 1, 1, 2), 1, 50},
    };
    for (const auto& c : cases) {
        Motion m;
        m.start(0, 0, 100, c.a, 0, nullptr);
        EXPECT_NEAR(m.value(c.t), c.expected, 0.6) << "t " << c.t;
    }
    Motion looping;
    looping.start(0, 0, 1, Animation::linear(1).repeatForever(), 0, nullptr);
    // A repeating motion has no end, however late it is asked.
    EXPECT_FALSE(looping.finishedAt(100));
}

TEST(MotionTest, ADelayedRetargetLetsTheRunningMotionGoOnUntilItsDelayIsOver) {
    const Animation later = Animation::spring(0.4, 0.8).delay(0.5);
    // An endless motion is included because the delayed spring has to replace it as well, and then
    // come to rest.
    const Animation sway = Animation::easeInOut(1.3).repeatForever();
    for (const Animation& running : {Animation::linear(1), sway}) {
        Motion alone, m;
        alone.start(0, 0, 100, running, 0, nullptr);
        m.start(0, 0, 100, running, 0, nullptr);
        // Started at 0.2 with a delay of 0.5, the spring takes over at 0.7. Until then the motion
        // is compared with an undisturbed twin.
        m.start(m.value(0.2), m.velocity(0.2), -50, later, 0.2, nullptr);
        for (double t : {0.2, 0.45, 0.69}) EXPECT_NEAR(m.value(t), alone.value(t), 1e-6) << t;
        EXPECT_FALSE(m.finishedAt(0.6));
        // At 0.7 s the spring takes over from where the running motion is, at its speed.
        EXPECT_NEAR(m.value(0.7), alone.value(0.7), 1e-6);
        EXPECT_NEAR(m.velocity(0.7), alone.velocity(0.7), 0.5);
        EXPECT_NEAR(m.value(5), -50, 0.01);
        EXPECT_TRUE(m.finishedAt(5));
    }
}

// Time moves only when a test calls advance(), and the clock's pending count shows whether another
// frame is still requested.
class FrameClockTest : public testing::KitTest {};

TEST_F(FrameClockTest, AnimatesAModelWriteAndStopsWhenSettled) {
    double width = 10;
    Stage stage([&] { return View(Color::white()).frame(width, 10).tag("r"); });
    withAnimation(Animation::linear(0.5), [&] {
        noteChange();
        width = 110;
    });
    // The model already says 110, but no time has passed, so the drawn width is still the old one.
    EXPECT_DOUBLE_EQ(testing::frameOf(stage, "r").width(), 10);
    advance(0.25);
    // Half of the 0.5 s has passed: 10 + 0.5 · 100 = 60. The tolerance of 2.5 points equals 12.5
    // ms of this motion.
    EXPECT_NEAR(testing::frameOf(stage, "r").width(), 60, 2.5);
    advance(0.5);
    EXPECT_DOUBLE_EQ(testing::frameOf(stage, "r").width(), 110);
    EXPECT_FALSE(stage.animating());
    EXPECT_EQ(clock.pending(), 0) << "the frame clock stops when nothing moves";
}

TEST_F(FrameClockTest, AStageClosedByAnotherStagesFrameIsNotTicked) {
    double width = 10;
    int otherFrames = 0;
    // Declared before the first stage, whose callback refers to it, so it is destroyed after that
    // stage.
    std::unique_ptr<Stage> other;
    Stage stage([&] {
        return View(Color::white()).frame(width, 10).onGeometry([&](const QRectF& g) {
            // The width grows by 200 points per second and passes 20 after about 0.05 s. Both
            // stages animate the same width, so the second one is destroyed while its own
            // animation is still running.
            if (g.width() > 20) other.reset();
        });
    });
    other = std::make_unique<Stage>([&] {
        return View(Color::white()).frame(width, 10).onGeometry([&](const QRectF&) { ++otherFrames; });
    });
    withAnimation(Animation::linear(0.5), [&] {
        noteChange();
        width = 110;
    });
    advance(0.6);
    EXPECT_EQ(other, nullptr);
    EXPECT_FALSE(stage.animating());
    EXPECT_EQ(clock.pending(), 0);
}

TEST_F(FrameClockTest, AHostRemovedDuringAnUpdateIsNotUpdated) {
    bool close = false;
    int otherBuilds = 0;
    std::unique_ptr<Stage> other;
    // The change callback destroys the other stage while the change that would rebuild that stage
    // is being handled.
    Stage stage([&] { return View().onChange(close, [&] { other.reset(); }); });
    other = std::make_unique<Stage>([&] {
        ++otherBuilds;
        return View();
    });
    // The counter lives outside the stage, so it can still be read once the stage is gone. An
    // equal count afterwards shows that the change caused no further build.
    const int before = otherBuilds;
    withoutAnimation([&] {
        noteChange();
        close = true;
    });
    ostrel::drainMainQueue();
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(otherBuilds, before);
}

}  // namespace
}  // namespace kit
