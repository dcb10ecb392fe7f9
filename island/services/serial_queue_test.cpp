// The serial queue: one worker thread, work in the order given, and an end that waits for running work.
#include "island/services/serial_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace ostrel;

namespace {

TEST(SerialQueue, RunsWorkInOrderOnItsOwnThreadAndFinishesWhatRunsWhenDestroyed) {
    std::mutex lock;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::atomic<bool> slowStarted{false}, slowDone{false};
    {
        auto q = makeSerialQueue("ostrel.test");
        for (int i = 0; i < 50; ++i)
            q->async([&, i] {
                std::lock_guard<std::mutex> hold(lock);
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        q->async([&] {
            slowStarted = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            slowDone = true;
        });
        q->async([&] { order.push_back(-1); });  // never begins: the queue ends first
        while (!slowStarted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(slowDone);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[size_t(i)], i);
    for (std::thread::id id : threads) EXPECT_EQ(id, threads.front());
    EXPECT_NE(threads.front(), std::this_thread::get_id());
}

}  // namespace
