// Tests of the backlog between the host link's reader and the main thread: its bounds and its bursts.
#include "island/core/wire_backlog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using ostrel::Wire::Backlog;

// Admits on a thread of its own, so that a test can see whether the admission waits.
class Admission {
public:
    Admission(Backlog& backlog, size_t bytes)
        : thread_([&backlog, bytes, this] {
              backlog.admit(bytes);
              done_ = true;
          }) {}
    ~Admission() { thread_.join(); }
    // Whether the admission went through within a while.
    bool through() {
        for (int i = 0; i < 200 && !done_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done_;
    }

private:
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

TEST(WireBacklog, WaitsAtTheMessageBoundUntilHalfOfItIsApplied) {
    Backlog backlog({.messages = 4, .bytes = 1000});
    for (int i = 0; i < 4; ++i) backlog.admit(1);
    Admission fifth(backlog, 1);
    EXPECT_FALSE(fifth.through());
    backlog.release(1);
    EXPECT_FALSE(fifth.through());  // three left: still more than half
    backlog.release(1);
    EXPECT_TRUE(fifth.through());
}

TEST(WireBacklog, WaitsAtTheByteBoundButLetsAnOversizedMessageInAlone) {
    Backlog backlog({.messages = 100, .bytes = 100});
    for (int i = 0; i < 3; ++i) backlog.admit(30);
    {
        Admission fourth(backlog, 20);  // 110 bytes would be over
        EXPECT_FALSE(fourth.through());
        backlog.release(30);
        EXPECT_FALSE(fourth.through());  // 80 with it: more than half
        backlog.release(30);
        EXPECT_TRUE(fourth.through());  // 50 with it
    }
    backlog.release(30);
    backlog.release(20);
    backlog.admit(500);  // alone: it must not wait for ever
    Admission next(backlog, 1);
    EXPECT_FALSE(next.through());
    backlog.release(500);
    EXPECT_TRUE(next.through());
}

TEST(WireBacklog, ReportsTheDrainAfterABurstOnlyOnce) {
    Backlog backlog({.messages = 2, .bytes = size_t(16) << 20});
    // A trickle never fills it: nothing to give back.
    for (int i = 0; i < 5; ++i) {
        backlog.admit(10);
        EXPECT_FALSE(backlog.release(10));
    }
    // Reaching the bound is a burst; the drain reports it at its end only.
    backlog.admit(10);
    backlog.admit(10);
    {
        Admission third(backlog, 10);
        EXPECT_FALSE(third.through());
        EXPECT_FALSE(backlog.release(10));
        EXPECT_TRUE(third.through());
    }
    EXPECT_FALSE(backlog.release(10));
    EXPECT_TRUE(backlog.release(10));
    backlog.admit(10);
    EXPECT_FALSE(backlog.release(10));
    // So is one large message within the bounds.
    backlog.admit(Backlog::burstBytes);
    EXPECT_TRUE(backlog.release(Backlog::burstBytes));
}

}  // namespace
