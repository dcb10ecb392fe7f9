// The island's window on a private X server without a window manager: where it hangs, where clicks
// pass through it, and how Alt+Space and Escape hand the keyboard to the island and back.
#include <gtest/gtest.h>
#include <unistd.h>

#include "desk.h"

using namespace e2e;

TEST(PanelWindow, HangsAtTheTopCentreAndLetsClicksThroughButOnTheIsland) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();

    std::string island = desk.islandWindow();
    ASSERT_FALSE(island.empty());
    std::string geometry = desk.xdotool({"getwindowgeometry", island});
    // 1280 × 800: the panel is 760 wide and 800 − 60 tall, centred on the top edge.
    EXPECT_NE(geometry.find("Position: 260,0"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 760x740"), std::string::npos) << geometry;

    desk.xdotool({"mousemove", "300", "400", "click", "1"});  // inside the panel, far from the island
    EXPECT_EQ(desk.seen(), "click 300 400");
    desk.xdotool({"mousemove", "640", "8"});
    std::this_thread::sleep_for(300ms);  // tracking turns click-through off near the island
    desk.xdotool({"click", "1"});
    EXPECT_EQ(desk.seen(1s), "");
    desk.xdotool({"mousemove", "100", "700", "click", "1"});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(desk.seen(), "click 100 700");
}

TEST(PanelWindow, AltSpaceTakesTheKeyboardAndEscapeGivesItBack) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();
    EXPECT_EQ(desk.focus(), desk.backdropId);  // showing the island takes nothing

    const std::string island = desk.islandWindow();
    desk.xdotool({"key", "alt+space"});  // opens search, which takes the keys
    EXPECT_EQ(desk.focusOnceItIs(island), island);
    desk.xdotool({"key", "Escape"});  // closes search, which gives them back to exactly who had them
    EXPECT_EQ(desk.focusOnceItIs(desk.backdropId), desk.backdropId);
    desk.xdotool({"key", "alt+space"});  // and again: the grab still holds
    EXPECT_EQ(desk.focusOnceItIs(island), island);
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}
