// For tests: a serial queue that runs its work at once, on the caller's thread.
#pragma once

#include "island/services/serial_queue.h"

namespace ostrel {

class ImmediateQueue : public SerialQueue {
public:
    void async(std::function<void()> work) override { work(); }
};

}  // namespace ostrel
