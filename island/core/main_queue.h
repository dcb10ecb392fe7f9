// The main queue: work for the main thread, run one item at a time in the order it was posted.
#pragma once

#include <functional>

namespace ostrel {

// Safe from any thread. Runs on the application object's event loop; without an application
// the work waits for drainMainQueue().
void post(std::function<void()> fn);

// Runs every item posted before the call, in order, on the calling thread (for tests without
// an event loop). Items posted meanwhile wait for the next turn.
void drainMainQueue();

}  // namespace ostrel
