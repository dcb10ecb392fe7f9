// Work run one item after another, in the order given, on a thread of its own.
#pragma once

#include <functional>
#include <memory>

namespace ostrel {

class SerialQueue {
public:
    virtual ~SerialQueue() = default;
    virtual void async(std::function<void()> work) = 0;
};

// A worker thread named by the label. Destroying the queue waits for the item that runs and drops
// the ones that have not begun.
std::unique_ptr<SerialQueue> makeSerialQueue(const char* label);

}  // namespace ostrel
