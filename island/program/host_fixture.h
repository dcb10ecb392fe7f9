// Test fixture of the host's messages: the model fixture, with the hooks that messages reach cleared after
// each test.
#pragma once

#include "island/core/message_fixture.h"
#include "island/model/model_fixture.h"
#include "island/program/dispatcher.h"

namespace ostrel {

class HostTest : public ModelTest {
protected:
    void TearDown() override {
        hostHooks() = HostHooks();
        ModelTest::TearDown();
    }
};

}  // namespace ostrel
