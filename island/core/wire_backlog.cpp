// The bounded hand-over of decoded host messages from the reader thread to the main thread.
#include "island/core/wire_backlog.h"

namespace ostrel {

namespace Wire {

// Counts messages and their line bytes between a reader that admits them and a main thread that
// releases them, under one mutex. The reader blocks when a bound is hit and resumes at half of it,
// for instance at 128 of 256 messages. The size it waits with is shared, so that release() can
// tell whether a wake is worthwhile.
bool Backlog::full(size_t incoming) const {
    if (messages_ >= bounds_.messages) return true;
    return messages_ > 0 && bytes_ + incoming > bounds_.bytes;
}

bool Backlog::drained(size_t incoming) const {
    if (messages_ == 0) return true;
    return messages_ <= bounds_.messages / 2 && bytes_ + incoming <= bounds_.bytes / 2;
}

void Backlog::admit(size_t bytes) {
    std::unique_lock<std::mutex> hold(lock_);
    if (full(bytes)) {
        burst_ = true;
        waiting_ = bytes;
        // The wait gives up the lock, so release() can get in; the predicate is checked again
        // after every wake.
        roomMade_.wait(hold, [&] { return drained(bytes); });
        waiting_.reset();
    }
    ++messages_;
    bytes_ += bytes;
    if (bytes_ >= burstBytes) burst_ = true;
}

bool Backlog::release(size_t bytes) {
    bool drainedBurst = false, wake = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        --messages_;
        bytes_ -= bytes;
        wake = waiting_ && drained(*waiting_);
        // Clearing the flag here makes each burst report its drain once.
        if (messages_ == 0 && burst_) {
            burst_ = false;
            drainedBurst = true;
        }
    }
    if (wake) roomMade_.notify_one();
    return drainedBurst;
}

}  // namespace Wire

}  // namespace ostrel
