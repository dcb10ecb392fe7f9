// Alt+Space toggles search; Escape is taken once and given back.
#include "island/panel/shortcuts.h"

#include <gtest/gtest.h>

#include "island/core/main_queue.h"
#include "island/model/island.h"
#include "island/platform/hot_keys_fake.h"

using namespace ostrel;

TEST(Shortcuts, AltSpaceTogglesSearchAndEscapeIsTakenOnce) {
    FakeHotKeys keys;
    Island model;
    registerHotKey(keys, model);
    EXPECT_TRUE(keys.held[HotKeys::Key::AltSpace]);

    keys.press(HotKeys::Key::AltSpace);
    EXPECT_FALSE(model.searchOpen);  // the reaction waits for the main queue
    drainMainQueue();
    EXPECT_TRUE(model.searchOpen);
    keys.press(HotKeys::Key::AltSpace);
    drainMainQueue();
    EXPECT_FALSE(model.searchOpen);

    escKey(true);
    escKey(true);
    EXPECT_EQ(keys.grabs[HotKeys::Key::Escape], 1);
    escKey(false);
    escKey(false);
    EXPECT_FALSE(keys.held[HotKeys::Key::Escape]);
    keys.press(HotKeys::Key::Escape);  // released: nothing reaches the island
}
