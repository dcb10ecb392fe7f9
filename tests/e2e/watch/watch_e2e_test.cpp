// The island's watchers and drop targets on a private X server: files dragged toward the top of the
// screen open the drop zone and the release closes it, a text drag does not; the card under the drag
// lights up and takes the drop; files kept on the shelf are sent from it; a new screenshot raises the
// prompt.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
    // The screen's colour at the point.
    std::array<int, 3> pixel(int x, int y) {
        std::array<int, 3> rgb{-1, -1, -1};
        std::sscanf(ask("probe " + std::to_string(x) + " " + std::to_string(y)).c_str(), "pixel %d %d %d",
                    &rgb[0], &rgb[1], &rgb[2]);
        return rgb;
    }
    // The point shows the colour, each channel within the tolerance.
    bool shows(int x, int y, std::array<int, 3> rgb, int tolerance = 0) {
        const std::array<int, 3> p = pixel(x, y);
        for (size_t i = 0; i < 3; ++i)
            if (std::abs(p[i] - rgb[i]) > tolerance) return false;
        return true;
    }
    // The island's dark body, or the dark content on it, covers the probe point (the backdrop is white).
    bool islandAtProbe() { return shows(kProbeX, kProbeY, {31, 31, 31}, 32); }
    // Whether the test holds within the limit.
    static bool waitUntil(const std::function<bool()>& test, std::chrono::milliseconds limit = 3s) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!test() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(20ms);
        return test();
    }
    bool waitFor(bool shown) {
        return waitUntil([&] { return islandAtProbe() == shown; });
    }
    // The island's next "send" event, or "" when none comes.
    std::string nextSend() {
        while (std::optional<std::string> line = island->readLine(3s))
            if (line->find(R"("e":"send")") != std::string::npos) return *line;
        return "";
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

// The drop zone on the pill screen: 560 wide from x 360, its cards from y 24.5 to 155.5, the send card
// from x 376 to 635 and the shelf card from x 645 to 904. The points lie clear of the cards' texts.
constexpr int kSendX = 400, kShelfX = 670, kCardY = 90;
// A card's faint fill (white at 0.07 over black), its accent (0.5, 0.89, 0.84) while files are over it,
// and the backdrop's white where the island is gone.
constexpr std::array<int, 3> kFaint{18, 18, 18}, kLit{128, 227, 214}, kWhite{255, 255, 255};

class DropTargets : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_TOOL("Xvfb");
        REQUIRE_TOOL("xdotool");
        ASSERT_TRUE(desk.start()) << desk.island->errors();
        report = desk.home.filePath("report one.txt");
        QFile(report).open(QIODevice::WriteOnly);
    }
    // Holds the button, offers the file as a drag and moves it up until the drop cards show.
    bool dragReport() {
        desk.xdotool({"mousemove", "640", "500", "mousedown", "1"});
        if (desk.ask("files " + QUrl::fromLocalFile(report).toEncoded().toStdString()) != "files") return false;
        if (desk.ask("offer text/uri-list") != "offered") return false;
        desk.dragUp();
        const bool shown = Desk::waitUntil([&] { return desk.shows(kSendX, kCardY, kFaint, 2); });
        // The window takes the pointer where the island is drawn once the frame showing it is out.
        std::this_thread::sleep_for(200ms);
        return shown;
    }
    std::string over(int x, int y) { return desk.ask("over " + std::to_string(x) + " " + std::to_string(y)); }
    bool waitShows(int x, int y, std::array<int, 3> rgb) {
        return Desk::waitUntil([&] { return desk.shows(x, y, rgb, 12); });
    }
    QJsonObject nextSend() { return QJsonDocument::fromJson(QByteArray::fromStdString(desk.nextSend())).object(); }
    QJsonObject sendOfReport() const { return QJsonObject{{"e", "send"}, {"paths", QJsonArray{report}}}; }

    Desk desk;
    QString report;
};

TEST_F(DropTargets, TheCardUnderDraggedFilesLightsUpAndTheSendCardSendsThem) {
    ASSERT_TRUE(dragReport()) << "the drop cards show";
    EXPECT_EQ(over(kSendX, kCardY), "status accept");
    EXPECT_TRUE(waitShows(kSendX, kCardY, kLit));
    EXPECT_EQ(over(kShelfX, kCardY), "status accept");
    EXPECT_TRUE(waitShows(kShelfX, kCardY, kLit));
    EXPECT_TRUE(waitShows(kSendX, kCardY, kFaint));
    EXPECT_NE(over(640, 200), "status accept") << "below the cards";

    EXPECT_EQ(over(kSendX, kCardY), "status accept");
    EXPECT_EQ(desk.ask("drop"), "finished accepted");
    EXPECT_EQ(nextSend(), sendOfReport());
    EXPECT_TRUE(waitShows(kSendX, kCardY, kWhite)) << "the drop ends the drop mode";
    desk.xdotool({"mouseup", "1"});
    EXPECT_EQ(desk.ask("end"), "ended");
}

TEST_F(DropTargets, FilesKeptOnTheShelfShowThereAndSendAllSendsThem) {
    ASSERT_TRUE(dragReport()) << "the drop cards show";
    EXPECT_EQ(over(kShelfX, kCardY), "status accept");
    EXPECT_EQ(desk.ask("drop"), "finished accepted");
    desk.xdotool({"mouseup", "1"});
    EXPECT_EQ(desk.ask("end"), "ended");

    // The pointer on the island opens the shelf, 540 wide from x 370; "Send all to phone" sits left of
    // "Clear" at the header's right end, 35 below the top.
    desk.xdotool({"mousemove", "640", "20"});
    ASSERT_TRUE(waitShows(380, 60, {0, 0, 0})) << "the shelf is open";
    std::this_thread::sleep_for(500ms);  // its opening spring has come to rest
    desk.xdotool({"mousemove", "760", "35", "click", "1"});
    EXPECT_EQ(nextSend(), sendOfReport());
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
