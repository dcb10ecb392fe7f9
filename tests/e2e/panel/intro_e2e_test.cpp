// The host's intro and upgrade messages on the running island: the tile above its line, and the upgrade
// moment's two lights apart, then the product name, then the island closed again with the host told.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <thread>

#include "desk.h"
#include "x_grab.h"

using namespace e2e;

namespace {

int red(uint32_t p) {
    return (p >> 16) & 0xff;
}
int green(uint32_t p) {
    return (p >> 8) & 0xff;
}
int blue(uint32_t p) {
    return p & 0xff;
}
// The lilac light: blue well above red and green; the name's arrival leaves none of it.
bool lilac(uint32_t p) {
    return blue(p) > 200 && blue(p) > red(p) + 60 && blue(p) > green(p) + 60;
}
// The teal light and the tile's default accent: green well above red.
bool teal(uint32_t p) {
    return green(p) > 120 && green(p) > red(p) + 60 && blue(p) > red(p) + 40;
}
bool black(uint32_t p) {
    return p == 0;
}
bool white(uint32_t p) {
    return red(p) > 235 && green(p) > 235 && blue(p) > 235;
}

// Grabs the screen until the condition holds of a picture, or the limit passes.
ScreenPicture waitForPicture(const Desk& desk, const std::function<bool(const ScreenPicture&)>& condition,
                             std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    ScreenPicture s;
    do {
        s = grabScreen(desk.x.display());
        if (!s.empty() && condition(s)) return s;
        std::this_thread::sleep_for(30ms);
    } while (std::chrono::steady_clock::now() < end);
    return {};
}

// The next event of the island that is not about the screens, or an empty object.
QJsonObject nextEvent(Program& island, std::chrono::milliseconds wait) {
    while (auto line = island.readLine(wait)) {
        const QJsonObject event = QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
        if (event.value("e") != "screens") return event;
    }
    return {};
}

// The screen is 1280 wide and has no notch: the island hangs from y 7 about x 640 over a white backdrop.
constexpr int kTop = 0, kRows = 200;
// Rows inside the open island at every width it takes here, where white can only be its text.
constexpr int kInsideTop = 12, kInsideRows = 80;

}  // namespace

TEST(Intro, TheTileAboveItsLineThenTheIslandClosesAgain) {
    REQUIRE_TOOL("Xvfb");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();

    ASSERT_TRUE(desk.island->writeLine(R"({"t":"intro"})"));
    // The 64-point tile in the middle, the white line under it.
    const ScreenPicture shown = waitForPicture(
        desk,
        [](const ScreenPicture& s) {
            return s.count(600, kTop, 80, kRows, teal) > 2500 &&
                   s.count(560, kInsideTop + 80, 160, 30, white) > 30;
        },
        4s);
    ASSERT_FALSE(shown.empty()) << "no tile above a line";
    EXPECT_EQ(shown.count(0, kTop, 400, kRows, teal), 0) << "nothing teal beside the island";

    // The greeting ends after 5.6 s.
    EXPECT_FALSE(
        waitForPicture(
            desk, [](const ScreenPicture& s) { return s.count(560, kTop, 160, kRows, teal) == 0; }, 9s)
            .empty())
        << "the tile stays";
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}

TEST(Intro, AnUpgradeShowsTheLightsApartThenTheNameAndTellsTheHostWhenDone) {
    REQUIRE_TOOL("Xvfb");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();

    ASSERT_TRUE(desk.island->writeLine(R"({"t":"upgraded","from":"Tormaly"})"));
    // Before they meet at 0.55 s: the island has opened, lilac left of the middle, teal right of it.
    const ScreenPicture apart = waitForPicture(
        desk,
        [](const ScreenPicture& s) {
            return s.count(480, kTop, 100, kRows, lilac) > 300 && s.count(700, kTop, 100, kRows, teal) > 300;
        },
        3s);
    ASSERT_FALSE(apart.empty()) << "no two lights apart";
    EXPECT_EQ(apart.count(600, kTop, 80, kRows, lilac), 0) << "nothing between them";

    // The name arrives from 1.35 s: white letters in the middle, the lights gone.
    const ScreenPicture named = waitForPicture(
        desk,
        [](const ScreenPicture& s) {
            return s.count(560, kInsideTop, 160, kInsideRows, white) > 400 &&
                   s.count(400, kTop, 480, kRows, lilac) == 0;
        },
        5s);
    EXPECT_FALSE(named.empty()) << "no name";

    EXPECT_EQ(nextEvent(*desk.island, 6s), (QJsonObject{{"e", "upgradeDone"}}));
    // Closed again: no black below the idle pill.
    EXPECT_FALSE(waitForPicture(
                     desk, [](const ScreenPicture& s) { return s.count(400, 50, 480, 60, black) == 0; }, 3s)
                     .empty())
        << "the island stays open";
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}
