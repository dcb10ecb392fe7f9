// The island's watchers on a private X server: files dragged toward the top of the screen open the
// drop zone and the release closes it, a text drag does not; a new screenshot raises the prompt.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <thread>

#include "program.h"
#include "tools.h"
#include "x_server.h"

using namespace e2e;

namespace {

// A point inside the island in the drop and prompt modes, outside the idle pill (top centre, 1280 wide),
// where neither draws anything light: the shelf card's faint fill, the prompt's black right of its title.
constexpr int kProbeX = 830, kProbeY = 40;

struct Desk {
    XServer x;
    QTemporaryDir home{QDir::currentPath() + "/watch-e2e-XXXXXX"};  // real folders of the build tree
    std::unique_ptr<Program> source, island;

    std::map<std::string, std::string> env() const {
        std::string d = home.path().toStdString();
        return {{"DISPLAY", x.display()},
                {"QT_QPA_PLATFORM", ""},
                {"PELLORAN_SUPPORT", d},
                {"HOME", d},
                {"XDG_CONFIG_HOME", d + "/.config"},
                {"XDG_RUNTIME_DIR", d},
                {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + d + "/no-bus"},
                {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + d + "/no-bus"},
                {"PULSE_SERVER", "unix:" + d + "/no-pulse"}};
    }

    // The user's pictures live in a folder named by the user-dirs settings.
    QString pictures() const { return home.path() + "/Bilder"; }

    bool start() {
        if (!x.ok()) return false;
        QDir(home.path()).mkpath(".config");
        QDir(home.path()).mkpath("Bilder/Screenshots");
        QFile dirs(home.path() + "/.config/user-dirs.dirs");
        if (!dirs.open(QIODevice::WriteOnly)) return false;
        dirs.write("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
        dirs.close();
        source = std::make_unique<Program>(DRAG_SOURCE, Program::Options{.env = env()});
        if (source->readLine() != "ready") return false;
        island = std::make_unique<Program>(binPath("ostrelisland"), Program::Options{.env = env()});
        return island->readLine() == R"({"e":"ready"})" && island->readLine().has_value();  // then "screens"
    }

    void xdotool(std::vector<std::string> args) {
        Program p(findTool("xdotool"), {.args = std::move(args), .env = env()});
        p.wait();
    }
    // To 100 below the top centre. An absolute move would be a warp, which no device reports.
    void dragUp() { xdotool({"mousemove_relative", "--", "0", "-400"}); }
    std::string ask(const std::string& command) {
        source->writeLine(command);
        return source->readLine().value_or("");
    }
    // The island's dark body, or the dark content on it, covers the probe point (the backdrop is white).
    bool islandAtProbe() {
        int r = 255, g = 255, b = 255;
        const std::string pixel = ask("probe " + std::to_string(kProbeX) + " " + std::to_string(kProbeY));
        return std::sscanf(pixel.c_str(), "pixel %d %d %d", &r, &g, &b) == 3 && r < 64 && g < 64 && b < 64;
    }
    bool waitFor(bool shown, std::chrono::milliseconds limit = 3s) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (islandAtProbe() == shown) return true;
            std::this_thread::sleep_for(20ms);
        }
        return islandAtProbe() == shown;
    }
};

TEST(Watchers, FilesDraggedTowardTheTopOpenTheDropZoneUntilShortlyAfterTheRelease) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();
    std::this_thread::sleep_for(300ms);
    ASSERT_FALSE(desk.islandAtProbe());  // the idle pill is far narrower

    desk.xdotool({"mousemove", "640", "500", "mousedown", "1"});
    ASSERT_EQ(desk.ask("offer text/uri-list"), "offered");  // the drag starts after the press
    desk.dragUp();
    EXPECT_TRUE(desk.waitFor(true));
    // Down to 250 below the top: the zone stays open, and the pointer no longer rests on the island.
    desk.xdotool({"mousemove_relative", "--", "0", "150"});
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(desk.islandAtProbe());

    auto released = std::chrono::steady_clock::now();
    desk.xdotool({"mouseup", "1"});
    EXPECT_TRUE(desk.waitFor(false));
    EXPECT_GE(std::chrono::steady_clock::now() - released, 400ms);
    EXPECT_EQ(desk.ask("end"), "ended");
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}

TEST(Watchers, ATextDragLeavesTheIslandIdle) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();
    desk.xdotool({"mousemove", "640", "500", "mousedown", "1"});
    ASSERT_EQ(desk.ask("offer text/plain"), "offered");
    desk.dragUp();
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(desk.islandAtProbe());
    desk.xdotool({"mouseup", "1"});
    EXPECT_EQ(desk.ask("end"), "ended");
}

TEST(Watchers, ANewScreenshotInThePicturesFolderRaisesThePrompt) {
    REQUIRE_TOOL("Xvfb");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();
    std::this_thread::sleep_for(300ms);
    ASSERT_FALSE(desk.islandAtProbe());
    QFile shot(desk.pictures() + "/Screenshot 2026-01-01.png");
    ASSERT_TRUE(shot.open(QIODevice::WriteOnly));
    shot.write("not really a picture");
    shot.close();
    EXPECT_TRUE(desk.waitFor(true));
}

}  // namespace
