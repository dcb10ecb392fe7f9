// For tests: sleep and wake told by hand.
#pragma once

#include "island/platform/sleep_watch.h"

namespace ostrel {

class FakeSleepWatch : public SleepWatch {
public:
    void sleep() { tell(true); }
    void wake() { tell(false); }
};

}  // namespace ostrel
