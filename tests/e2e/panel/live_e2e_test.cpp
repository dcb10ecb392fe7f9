// A host's live activity in the running island: the compact face while closed, the opened card on
// hover, and its ride track moving on by itself.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <thread>

#include "desk.h"
#include "x_grab.h"

using namespace e2e;

namespace {

// The island's colour for the ride, and its lighter text: clearly red, never grey or white.
bool reddish(uint32_t p) {
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    return r > 90 && r > g + 50 && r > b + 50;
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 8s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return condition();
}

// The right end of the longest red line below the card's header: the ride track's fill.
int fillEnd(const ScreenPicture& s) {
    int best = 0, end = -1;
    for (int y = 60; y < 300; ++y) {
        int n = 0, last = -1;
        for (int x = 400; x < 880; ++x)
            if (reddish(s.at(x, y))) ++n, last = x;
        if (n > best) best = n, end = last;
    }
    return best > 40 ? end : -1;
}

ScreenPicture screenOf(const Desk& desk) {
    return grabScreen(desk.x.display());
}

}  // namespace

TEST(LiveActivities, CompactWhenClosedOpenOnHoverAndTheTrackMovesOn) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();

    // A ride through a window of 30 seconds: each five-second step of the track moves a sixth.
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    const QJsonObject ride{{"key", "r"},
                           {"pkg", "com.ubercab"},
                           {"app", "Uber"},
                           {"kind", "ride"},
                           {"title", "Your driver is on the way"},
                           {"color", "ff3008"},
                           {"at", now - 1000},
                           {"endsAt", now + 29000}};
    const QJsonObject state{{"t", "state"}, {"lives", QJsonArray{ride}}};
    ASSERT_TRUE(desk.island->writeLine(QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString()));

    // Closed: the red badge left of the middle, the red value right of it, in a pill no taller than 50.
    // The screen is 1280 wide and has no notch, so the pill is 256 wide about x 640.
    ScreenPicture s;
    ASSERT_TRUE(waitFor([&] {
        s = screenOf(desk);
        return !s.empty() && s.count(512, 0, 128, 50, reddish) > 40 && s.count(640, 0, 128, 50, reddish) > 20;
    })) << "no compact face";
    EXPECT_EQ(s.count(400, 55, 480, 245, [](uint32_t p) { return p != 0xffffff; }), 0)
        << "the island is closed";

    // On hover the island opens over the card, with its track under the header.
    desk.xdotool({"mousemove", "640", "25"});
    int first = -1;
    ASSERT_TRUE(waitFor([&] {
        s = screenOf(desk);
        return (first = fillEnd(s)) > 0;
    })) << "no opened card with a track";
    // Six seconds on, past the next step and its glide, the fill reaches further.
    std::this_thread::sleep_for(6s);
    s = screenOf(desk);
    EXPECT_GT(fillEnd(s), first + 30);

    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}
