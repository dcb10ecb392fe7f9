// The level HUD and the ringing call in the running island: the HUD's bar right of the pill's middle,
// and the ringing face, whose answer button tells the host.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <functional>
#include <thread>

#include "desk.h"
#include "x_grab.h"

using namespace e2e;

namespace {

// Colours of the faces on the screen: the default accent, the good green and the bad red.
constexpr uint32_t accent = 0x80e3d6, good = 0x5ee08a, bad = 0xff6b6b;
// The screen is 1280 wide; the pill hangs from the middle of its top edge.
constexpr int middle = 640;

std::function<bool(uint32_t)> colour(uint32_t c) {
    return [c](uint32_t p) { return closeTo(p, c); };
}

// The screen once the condition holds of it, or after five seconds.
ScreenPicture screenOnce(const Desk& desk, const std::function<bool(const ScreenPicture&)>& condition) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    ScreenPicture s = grabScreen(desk.x.display());
    while (!(!s.empty() && condition(s)) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
        s = grabScreen(desk.x.display());
    }
    return s;
}

// The next event the island writes that is of this kind, or an empty object.
QJsonObject eventOf(Desk& desk, const QString& kind, std::chrono::milliseconds wait) {
    while (auto line = desk.island->readLine(wait)) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
        if (o["e"].toString() == kind) return o;
    }
    return {};
}

}  // namespace

TEST(CallsAndLevels, AHudMessageShowsTheLevelRightOfTheMiddle) {
    REQUIRE_TOOL("Xvfb");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();
    // The idle pill, black on the white backdrop, with no accent yet.
    const ScreenPicture idle = screenOnce(desk, [](const ScreenPicture& s) {
        return s.count(260, 0, 760, 60, [](uint32_t p) { return p == 0; }) > 1000;
    });
    ASSERT_FALSE(idle.empty());
    EXPECT_EQ(idle.count(260, 0, 760, 200, colour(accent)), 0);

    desk.island->writeLine(R"({"t":"hud","kind":"volume","v":0.5})");
    // The fill slides to its level with a spring: the picture counts once the fill has kept its width
    // for a while, longer than a slow machine leaves between two frames.
    int lastWidth = -1;
    auto since = std::chrono::steady_clock::now();
    const ScreenPicture hud = screenOnce(desk, [&](const ScreenPicture& s) {
        const ScreenPicture::Box b = s.bounds(260, 0, 760, 200, colour(accent));
        const int width = b.left < 0 ? -1 : b.right - b.left + 1;
        const auto now = std::chrono::steady_clock::now();
        if (width != lastWidth) since = now;
        lastWidth = width;
        return width > 0 && now - since >= 250ms;
    });
    // Half of the 96-point bar, 6 high, in the accent: right of the pill's middle, inside the pill.
    const ScreenPicture::Box fill = hud.bounds(260, 0, 760, 200, colour(accent));
    ASSERT_GE(fill.left, 0);
    EXPECT_GT(fill.left, middle);
    EXPECT_LT(fill.right, middle + 236 / 2);
    EXPECT_NEAR(fill.right - fill.left + 1, 48, 3);
    EXPECT_NEAR(fill.bottom - fill.top + 1, 6, 1);
    EXPECT_LT(fill.bottom, 40);  // inside the closed pill
}

TEST(CallsAndLevels, ARingingCallShowsItsFaceAndTheAnswerButtonTellsTheHost) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();
    desk.island->writeLine(R"({"t":"state","call":{"state":"ringing","name":"Idris Valen","since":0}})");
    // Decline then answer, two 46-point discs at the right end of the 450-point face (the caller's
    // green pulse is at its left end).
    const int x0 = middle, w = 225;
    // The island grows to the face with a spring: the picture counts once the answer disc has kept
    // its place for a while.
    int lastRight = -1;
    auto since = std::chrono::steady_clock::now();
    const ScreenPicture face = screenOnce(desk, [&](const ScreenPicture& s) {
        const int right = s.count(x0, 0, w, 200, colour(bad)) > 1000
                              ? s.bounds(x0, 0, w, 200, colour(good)).right
                              : -1;
        const auto now = std::chrono::steady_clock::now();
        if (right != lastRight) since = now;
        lastRight = right;
        return right > 0 && now - since >= 250ms;
    });
    const ScreenPicture::Box decline = face.bounds(x0, 0, w, 200, colour(bad));
    const ScreenPicture::Box answer = face.bounds(x0, 0, w, 200, colour(good));
    ASSERT_GE(decline.left, 0);
    ASSERT_GE(answer.left, 0);
    EXPECT_NEAR(decline.right - decline.left + 1, 46, 2);
    EXPECT_LT(decline.right, answer.left);
    EXPECT_NEAR(answer.right, middle + 225 - 20, 3);

    const int x = (answer.left + answer.right) / 2, y = (answer.top + answer.bottom) / 2;
    desk.xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    // The pointer over the island lets it take clicks, a moment later on a loaded machine.
    QJsonObject pressed;
    for (int attempt = 0; attempt < 3 && pressed.isEmpty(); ++attempt) {
        std::this_thread::sleep_for(300ms);
        desk.xdotool({"click", "1"});
        pressed = eventOf(desk, "call", 2s);
    }
    EXPECT_EQ(pressed, (QJsonObject{{"e", "call"}, {"op", "answer"}}));
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}
