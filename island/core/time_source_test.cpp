// Tests of the virtual and the real time source: order, cancelling and weakly held work.
#include "island/core/time_source.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <vector>

using namespace ostrel;

namespace {

// Checks both time sources: the virtual one by exact run order and clock readings, the real one by
// spinning a Qt event loop until the expected effects appear. Virtual tests install a
// ScopedVirtualTime and schedule through timeSource(), so they also cover the switch between
// sources. Work captures locals by reference, so a test must advance or spin far enough, or
// cancel, before those locals go away.
QCoreApplication& app() {
    // QCoreApplication keeps references to argc and argv for its whole life, so they are static.
    static int argc = 1;
    static char name[] = "island_core_test";
    static char* argv[] = {name, nullptr};
    // An application that already exists is used as it is. One created here is never deleted, so
    // it outlasts every test that needs it.
    static QCoreApplication* instance =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)instance;
    return *QCoreApplication::instance();
}

// Runs the event loop until done() holds, for at most a generous limit.
template <typename Done>
bool spinUntil(Done done) {
    // The limit turns work that never runs into a failed assertion instead of a hang.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) app().processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so that a condition met during the last round of events still counts.
    return done();
}

TEST(VirtualTime, RunsDueWorkInTimeOrderThenSchedulingOrder) {
    ScopedVirtualTime time;
    std::vector<std::pair<std::string, double>> ran;
    // Records the label with the clock as the work sees it, which shows that the clock stands at
    // each due time and not at the target.
    auto note = [&](std::string what) { return [&, what] { ran.push_back({what, time.monotonic()}); }; };
    timeSource().after(2, note("two"));
    timeSource().after(1, note("one-a"));
    timeSource().after(1, note("one-b"));
    TimerHandle tick = timeSource().every(1.5, note("tick"));
    // The negative delay counts as 0, so this is due at time 0 and runs first although it was
    // scheduled last.
    timeSource().after(-3, note("now"));

    time.advance(0.5);
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, double>>{{"now", 0}}));
    // The target is 0.5 + 2.6 = 3.1. The tick is due at 1.5 and 3, and its next run at 4.5 lies
    // beyond it.
    time.advance(2.6);
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, double>>{
                       {"now", 0}, {"one-a", 1}, {"one-b", 1}, {"tick", 1.5}, {"two", 2}, {"tick", 3}}));
    EXPECT_DOUBLE_EQ(time.monotonic(), 3.1);
    EXPECT_DOUBLE_EQ(time.wallTime(), VirtualTime::startWall + 3.1);
    EXPECT_TRUE(tick.active());
    // The four one-shots are used up, so only the repeating tick remains.
    EXPECT_EQ(time.pending(), 1);
}

TEST(VirtualTime, RepeatingWorkKeepsItsOwnStateBetweenRuns) {
    ScopedVirtualTime time;
    std::vector<int> seen;
    // The counter lives inside the function object, so all runs must share one object. A fresh
    // copy of the original for each run would give 1, 1, 1.
    TimerHandle tick = timeSource().every(1, [&seen, count = 0]() mutable { seen.push_back(++count); });
    time.advance(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));  // as the real source does
}

// The inner work counts its delay from the clock at the moment it is scheduled, which is 1: the
// two pieces fall due at 2 and 6. The first advance stops at 3, and the second reaches exactly 6,
// which still counts as due.
TEST(VirtualTime, WorkScheduledByWorkRunsWhenItsTimeComesInTheSameAdvance) {
    ScopedVirtualTime time;
    std::vector<double> ran;
    timeSource().after(1, [&] {
        ran.push_back(time.monotonic());
        timeSource().after(1, [&] { ran.push_back(time.monotonic()); });
        timeSource().after(5, [&] { ran.push_back(time.monotonic()); });
    });
    time.advance(3);
    EXPECT_EQ(ran, (std::vector<double>{1, 2}));
    time.advance(3);
    EXPECT_EQ(ran, (std::vector<double>{1, 2, 6}));
}

TEST(VirtualTime, CancelledWorkNeverRunsAndDroppedHandlesDoNotCancel) {
    ScopedVirtualTime time;
    int once = 0, repeated = 0, dropped = 0;
    TimerHandle a = timeSource().after(1, [&] { ++once; });
    TimerHandle copy = a;
    // Both handles point at the same state, so cancelling the copy deactivates the original too.
    copy.cancel();
    EXPECT_FALSE(a.active());

    // Declared before the work is scheduled, so that the lambda can capture it by reference and
    // cancel itself.
    TimerHandle r;
    r = timeSource().every(1, [&] {
        // By its third run the entry for time 4 is already queued; cancelling clears the shared
        // flag, and the next pass of advance() drops that entry.
        if (++repeated == 3) r.cancel();
    });
    {
        // The returned handle is destroyed at once, yet the work must still run.
        timeSource().after(2, [&] { ++dropped; });
    }

    time.advance(10);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(dropped, 1);
    EXPECT_FALSE(r.active());
    EXPECT_EQ(time.pending(), 0);

    // A default handle has no state at all, and both calls must cope with that.
    TimerHandle none;
    EXPECT_FALSE(none.active());
    none.cancel();
}

TEST(VirtualTime, OneShotWorkIsInactiveOnceItRan) {
    ScopedVirtualTime time;
    TimerHandle h = timeSource().after(1, [] {});
    EXPECT_TRUE(h.active());
    time.advance(1);
    EXPECT_FALSE(h.active());
    h.cancel();  // harmless after the fact
}

TEST(VirtualTime, WeaklyHeldTargetGoneMeansNothingHappens) {
    ScopedVirtualTime time;
    auto* target = new QObject;
    QPointer<QObject> weak(target);
    int touched = 0;
    timeSource().after(1, [weak, &touched] {
        if (weak) ++touched;
    });
    // Deleting the object sets the QPointer to null, so the work still runs at 1 but finds no
    // target.
    delete target;
    time.advance(2);
    EXPECT_EQ(touched, 0);
}

TEST(TimeSource, SettingNullRestoresTheRealSource) {
    {
        ScopedVirtualTime time;
        EXPECT_EQ(&timeSource(), &time);
        EXPECT_DOUBLE_EQ(timeSource().wallTime(), VirtualTime::startWall);
    }
    // The real clock is told apart from the virtual one by its later date, so this needs a machine
    // whose clock is set past startWall.
    EXPECT_GT(timeSource().wallTime(), VirtualTime::startWall);
    const double a = timeSource().monotonic();
    EXPECT_GE(timeSource().monotonic(), a);
}

TEST(RealTime, AfterRunsOnceEveryRepeatsAndCancelStops) {
    // Real timers need an application object and its event loop, so this comes before any
    // scheduling.
    app();
    int once = 0, ticks = 0, cancelled = 0;
    {
        timeSource().after(0.01, [&] { ++once; });
    }  // the handle is dropped at once
    TimerHandle tick = timeSource().every(0.005, [&] { ++ticks; });
    TimerHandle gone = timeSource().after(0.01, [&] { ++cancelled; });
    // Cancelled before the event loop has had a chance to run, so the work can never have started.
    gone.cancel();
    auto* target = new QObject;
    QPointer<QObject> weak(target);
    int touched = 0;
    timeSource().after(0.01, [weak, &touched] {
        if (weak) ++touched;
    });
    delete target;

    ASSERT_TRUE(spinUntil([&] { return once == 1 && ticks >= 3; }));
    tick.cancel();
    // The count is taken right after the cancel. The 0.05 s timer then leaves room for about ten
    // more 5 ms ticks, so a tick that was still alive would show.
    const int seen = ticks;
    bool late = false;
    timeSource().after(0.05, [&] { late = true; });
    ASSERT_TRUE(spinUntil([&] { return late; }));
    EXPECT_EQ(ticks, seen);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(touched, 0);
    EXPECT_FALSE(gone.active());
}

}  // namespace
