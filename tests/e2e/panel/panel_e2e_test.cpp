// The island's window on a private X server without a window manager: where it hangs, where clicks
// pass through it, how Alt+Space and Escape hand the keyboard to the island and back, and typing into
// the search that Alt+Space opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include "desk.h"
#include "x_grab.h"

using namespace e2e;

namespace {

// The lowest screen row down the middle column that is near black: the island's bottom edge over
// the white backdrop (its soft shadow stays lighter); -1 when none is.
int islandBottom(const Desk& desk) {
    const ScreenPicture s = grabScreen(desk.x.display());
    for (int y = s.height - 1; y >= 0; --y) {
        const uint32_t p = s.at(s.width / 2, y);
        if (((p >> 16) & 0xff) < 60 && ((p >> 8) & 0xff) < 60 && (p & 0xff) < 60) return y;
    }
    return -1;
}

// The island's bottom edge once the test holds of it, or wherever it is after the wait (the island
// moves on springs).
int islandBottomOnce(const Desk& desk, const std::function<bool(int)>& test,
                     std::chrono::milliseconds wait = 5s) {
    const auto end = std::chrono::steady_clock::now() + wait;
    int bottom = islandBottom(desk);
    while (!test(bottom) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(50ms);
        bottom = islandBottom(desk);
    }
    return bottom;
}

}  // namespace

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

TEST(PanelWindow, AltSpaceOpensSearchReadyToTypeAndEscapeClosesIt) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();
    auto resting = [](int b) { return b > 0 && b < 60; };  // the pill, 46 points at most
    EXPECT_TRUE(resting(islandBottomOnce(desk, resting)));

    const std::string island = desk.islandWindow();
    desk.xdotool({"key", "alt+space"});
    ASSERT_EQ(desk.focusOnceItIs(island), island);
    // Six suggestions under the field: the island reaches far down.
    const int open = islandBottomOnce(desk, [](int b) { return b > 300; });
    EXPECT_GT(open, 300);

    // No click first: the field has the keyboard. One row is left, 200 points less.
    desk.xdotool({"type", "--delay", "30", "hotspot"});
    const int filtered = islandBottomOnce(desk, [open](int b) { return b < open - 150; });
    EXPECT_LT(filtered, open - 150);
    EXPECT_GT(filtered, 100);

    desk.xdotool({"key", "Escape"});
    EXPECT_EQ(desk.focusOnceItIs(desk.backdropId), desk.backdropId);
    EXPECT_TRUE(resting(islandBottomOnce(desk, resting)));

    // Opened again the field is empty; what is typed picks the row that Return runs.
    desk.xdotool({"key", "alt+space"});
    ASSERT_EQ(desk.focusOnceItIs(island), island);
    desk.xdotool({"type", "--delay", "30", "hotspot"});
    desk.xdotool({"key", "Return"});
    EXPECT_EQ(desk.island->readLine(5s), R"({"e":"action","id":"hotspot"})");
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}
