// Tests of the main queue: one order, by hand or on the event loop, from any thread.
#include "island/core/main_queue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>
#include <vector>

using namespace ostrel;

namespace {

// Item 4 is posted from inside item 2, so its number is above the one the first drain read before
// running anything. That drain stops in front of it and the second drain runs it.
TEST(MainQueue, DrainRunsWhatWasPostedInOrderAndLeavesLaterWork) {
    std::vector<int> ran;
    post([&] { ran.push_back(1); });
    post([&] {
        ran.push_back(2);
        post([&] { ran.push_back(4); });
    });
    post([&] { ran.push_back(3); });
    drainMainQueue();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    drainMainQueue();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(MainQueue, EventLoopRunsWorkFromOtherThreadsOnTheMainThreadInOrder) {
    std::vector<int> ran;
    QCoreApplication* owned = nullptr;
    int argc = 1;
    char name[] = "main_queue_test";
    char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        // Without an application this post schedules no call of its own; the call made for a later
        // item runs it on the way, since that call takes older items first.
        post([&] { ran.push_back(-1); });  // waits for the application, then runs first
        owned = new QCoreApplication(argc, argv);
        ran.push_back(-2);
    }

    std::atomic<bool> offMain{false};
    const std::thread::id mainId = std::this_thread::get_id();
    post([&] { ran.push_back(0); });
    std::thread worker([&] {
        for (int i = 1; i <= 200; ++i) {
            post([&, i] {
                if (std::this_thread::get_id() != mainId) offMain = true;
                ran.push_back(i);
            });
        }
    });
    worker.join();
    QElapsedTimer clock;
    clock.start();
    // 203 entries are -2, -1, 0 and 1 to 200; with an application already there the first two are
    // missing.
    while (ran.size() < (owned ? 203u : 201u) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (owned) {
        ASSERT_GE(ran.size(), 2u);
        EXPECT_EQ(ran[0], -2);
        EXPECT_EQ(ran[1], -1);
        // With the two markers gone, each value equals its index.
        ran.erase(ran.begin(), ran.begin() + 2);
    }
    ASSERT_EQ(ran.size(), 201u);
    for (int i = 0; i <= 200; ++i) EXPECT_EQ(ran[size_t(i)], i);
    EXPECT_FALSE(offMain);

    // Work drained by hand is not run a second time by the loop.
    int count = 0;
    post([&] { ++count; });
    // The call scheduled by the post still arrives in processEvents(), finds its item gone and
    // returns.
    drainMainQueue();
    QCoreApplication::processEvents();
    EXPECT_EQ(count, 1);
    delete owned;
}

}  // namespace
