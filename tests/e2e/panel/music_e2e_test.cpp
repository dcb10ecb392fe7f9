// The music faces in the running island: a playing phone song shows the compact face with moving
// bars, and a hover opens the panel with the title, the artist line, the artwork and the seek bar.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <thread>

#include "desk.h"
#include "x_grab.h"

using namespace e2e;

namespace {

// The screen is 1280 wide and has no notch: the island is a pill about x 640.
constexpr int kCentre = 640;
constexpr uint32_t kArt = 0x28c85a;

int channel(uint32_t p, int shift) {
    return int((p >> shift) & 0xff);
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance) return false;
    return true;
}

// A grey (or white) pixel at least as light as lo and at most hi.
bool greyIn(uint32_t p, int lo, int hi) {
    const int r = channel(p, 16), b = channel(p, 0);
    return r >= lo && r <= hi && std::abs(r - b) < 12;
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 8s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

// The pixels of a part of the screen, to tell whether it changed.
std::vector<uint32_t> part(const ScreenPicture& s, int x0, int y0, int w, int h) {
    std::vector<uint32_t> out;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) out.push_back(s.at(x, y));
    return out;
}

}  // namespace

TEST(MusicFaces, APlayingPhoneSongShowsTheCompactFaceAndOpensOnHover) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();

    const QString art = desk.dir.path() + "/art.png";
    QImage cover(120, 120, QImage::Format_RGB32);
    cover.fill(QColor::fromRgb(kArt));
    ASSERT_TRUE(cover.save(art));
    desk.island->writeLine(R"({"t":"art","path":")" + art.toStdString() + R"("})");
    desk.island->writeLine(
        R"({"t":"state","np":{"title":"Glass Harbour","artist":"Lumen Fields","app":"Player","playing":true,)"
        R"("pos":30,"dur":200,"vol":60}})");

    // Closed: a pill 170 wide, the artwork 14 in from its left end, the bars 14 in from its right end.
    const int left = kCentre - 85, right = kCentre + 85;
    ScreenPicture s;
    ASSERT_TRUE(waitFor([&] {
        s = grabScreen(desk.x.display());
        return !s.empty() && near(s.at(left + 24, 23), kArt, 40);
    })) << "no artwork in the compact face";
    const std::vector<uint32_t> bars = part(s, right - 44, 14, 30, 18);
    EXPECT_TRUE(waitFor([&] { return part(grabScreen(desk.x.display()), right - 44, 14, 30, 18) != bars; }, 3s))
        << "the bars stand still";

    // Over the island the pointer opens the panel: 480 wide, its content 24.5 under the top and 22 in.
    desk.xdotool({"mousemove", std::to_string(kCentre), "20"});
    const int x = kCentre - 240 + 22, y = 24;
    EXPECT_TRUE(waitFor([&] {
        s = grabScreen(desk.x.display());
        if (s.empty() || !near(s.at(x + 38, y + 38), kArt, 24)) return false;  // the artwork
        const bool title =
            s.count(x + 90, y + 12, 150, 22, [](uint32_t p) { return greyIn(p, 200, 255); }) > 40;
        const bool line =
            s.count(x + 90, y + 36, 200, 18, [](uint32_t p) { return greyIn(p, 110, 185); }) > 30;
        // The seek bar 16 under the 76-point header: a bright fill, then a faint track.
        const bool fill = s.count(x + 50, y + 98, 30, 4, [](uint32_t p) { return greyIn(p, 200, 255); }) > 40;
        const bool track = s.count(x + 300, y + 98, 60, 4, [](uint32_t p) { return greyIn(p, 40, 90); }) > 80;
        return title && line && fill && track;
    })) << "no opened panel with title, artist line, artwork and seek bar";

    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}
