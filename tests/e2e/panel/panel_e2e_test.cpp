// The island's window on a private X server without a window manager: where it hangs, where clicks
// pass through it, how Alt+Space and Escape hand the keyboard to the island and back, and typing into
// the search that Alt+Space opens.
#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <regex>
#include <thread>

#include "program.h"
#include "tools.h"
#include "x_server.h"

using namespace e2e;

namespace {

struct Desk {
    XServer x;
    QTemporaryDir dir;
    std::unique_ptr<Program> backdrop, island;
    std::string backdropId;

    std::map<std::string, std::string> env() const {
        std::string d = dir.path().toStdString();
        return {{"DISPLAY", x.display()},
                {"QT_QPA_PLATFORM", ""},
                {"PELLORAN_SUPPORT", d},
                {"HOME", d},
                {"XDG_RUNTIME_DIR", d},
                {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + d + "/no-bus"},
                {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + d + "/no-bus"},
                {"PULSE_SERVER", "unix:" + d + "/no-pulse"}};
    }

    bool start() {
        if (!x.ok()) return false;
        backdrop = std::make_unique<Program>(BACKDROP, Program::Options{.env = env()});
        std::string ready = backdrop->readLine().value_or("");
        if (ready.rfind("ready ", 0) != 0) return false;
        backdropId = ready.substr(6);
        island = std::make_unique<Program>(binPath("ostrelisland"), Program::Options{.env = env()});
        return island->readLine() == R"({"e":"ready"})" && island->readLine().has_value();  // then "screens"
    }

    std::string xdotool(std::vector<std::string> args) {
        Program p(findTool("xdotool"), {.args = std::move(args), .env = env()});
        std::string out;
        while (auto line = p.readLine()) out += *line + "\n";
        p.wait();
        return out;
    }

    std::string islandWindow() {
        std::string ids = xdotool({"search", "--onlyvisible", "--class", "ostrelisland"});
        return ids.substr(0, ids.find('\n'));
    }
    std::string focus() {
        std::string f = xdotool({"getwindowfocus"});
        return f.substr(0, f.find('\n'));
    }
    // The focused window once it is `expected`, or whatever holds the focus after the wait: a loaded
    // machine may take a while to hand the keyboard over.
    std::string focusOnceItIs(const std::string& expected, std::chrono::milliseconds wait = 5s) {
        const auto end = std::chrono::steady_clock::now() + wait;
        std::string f = focus();
        while (f != expected && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(50ms);
            f = focus();
        }
        return f;
    }

    // The next line of the backdrop, or "" when nothing comes.
    std::string seen(std::chrono::milliseconds wait = 3s) { return backdrop->readLine(wait).value_or(""); }

    // The lowest screen row down the middle column that is near black: the island's bottom edge over
    // the white backdrop (its soft shadow stays lighter); -1 when none is.
    int islandBottom() const {
        xcb_connection_t* c = xcb_connect(x.display().c_str(), nullptr);
        int bottom = -1;
        if (!xcb_connection_has_error(c)) {
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            const int16_t middle = int16_t(screen->width_in_pixels / 2);
            auto* image = xcb_get_image_reply(c,
                                              xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                                            middle, 0, 1, screen->height_in_pixels, ~0u),
                                              nullptr);
            if (image && image->depth == 24) {
                const uint8_t* pixels = xcb_get_image_data(image);  // four bytes a pixel, blue first
                for (int y = screen->height_in_pixels - 1; y >= 0 && bottom < 0; --y) {
                    const uint8_t* p = pixels + 4 * y;
                    if (p[0] < 60 && p[1] < 60 && p[2] < 60) bottom = y;
                }
            }
            std::free(image);
        }
        xcb_disconnect(c);
        return bottom;
    }
    // The island's bottom edge once the test holds of it, or wherever it is after the wait (the island
    // moves on springs).
    int islandBottomOnce(const std::function<bool(int)>& test, std::chrono::milliseconds wait = 5s) const {
        const auto end = std::chrono::steady_clock::now() + wait;
        int bottom = islandBottom();
        while (!test(bottom) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(50ms);
            bottom = islandBottom();
        }
        return bottom;
    }
};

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
    EXPECT_TRUE(resting(desk.islandBottomOnce(resting)));

    const std::string island = desk.islandWindow();
    desk.xdotool({"key", "alt+space"});
    ASSERT_EQ(desk.focusOnceItIs(island), island);
    // Six suggestions under the field: the island reaches far down.
    const int open = desk.islandBottomOnce([](int b) { return b > 300; });
    EXPECT_GT(open, 300);

    // No click first: the field has the keyboard. One row is left, 200 points less.
    desk.xdotool({"type", "--delay", "30", "hotspot"});
    const int filtered = desk.islandBottomOnce([open](int b) { return b < open - 150; });
    EXPECT_LT(filtered, open - 150);
    EXPECT_GT(filtered, 100);

    desk.xdotool({"key", "Escape"});
    EXPECT_EQ(desk.focusOnceItIs(desk.backdropId), desk.backdropId);
    EXPECT_TRUE(resting(desk.islandBottomOnce(resting)));

    // Opened again the field is empty; what is typed picks the row that Return runs.
    desk.xdotool({"key", "alt+space"});
    ASSERT_EQ(desk.focusOnceItIs(island), island);
    desk.xdotool({"type", "--delay", "30", "hotspot"});
    desk.xdotool({"key", "Return"});
    EXPECT_EQ(desk.island->readLine(5s), R"({"e":"action","id":"hotspot"})");
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}
