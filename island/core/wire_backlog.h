// The host messages decoded but not yet applied: the reader waits while too many are queued, so the
// pipe pushes back on a host that writes faster than the island applies.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>

namespace ostrel {

namespace Wire {

struct BacklogBounds {
    size_t messages = 256;
    size_t bytes = size_t(8) << 20;  // of the lines as they arrived
};

class Backlog {
public:
    // A backlog that held this many line bytes counts as a burst even within its bounds.
    static constexpr size_t burstBytes = size_t(1) << 20;

    explicit Backlog(BacklogBounds bounds = {}) : bounds_(bounds) {}

    // Reader side: counts one more message of `bytes`. When the backlog is full it first waits until
    // it is down to half of both bounds, so that the reader goes on with a batch rather than waking for
    // each message applied. A message larger than the byte bound goes in alone once the backlog is empty.
    void admit(size_t bytes);
    // Main side: one message of `bytes` was applied. True when this emptied the backlog after a burst
    // (it reached a bound, or held burstBytes), the moment to give freed memory back.
    bool release(size_t bytes);

private:
    bool full(size_t incoming) const;
    bool drained(size_t incoming) const;

    const BacklogBounds bounds_;
    std::mutex lock_;
    std::condition_variable roomMade_;
    size_t messages_ = 0;
    size_t bytes_ = 0;
    bool burst_ = false;
    std::optional<size_t> waiting_;  // the size of the message the reader holds back
};

}  // namespace Wire

}  // namespace ostrel
