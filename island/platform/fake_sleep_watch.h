// For tests: sleep and wake told by hand.
#pragma once

#include "island/platform/sleep_watch.h"

class FakeSleepWatch : public SleepWatch {
public:
    void sleep() { tell(true); }
    void wake() { tell(false); }
};
