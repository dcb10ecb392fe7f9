// The music faces in the running island: a playing phone item shows the compact face with moving
// bars, and a hover opens the panel with the title, the artist line, the artwork and the seek bar.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "program.h"
#include "quiet_env.h"
#include "tools.h"
#include "x_server.h"

using namespace e2e;

namespace {

// The screen is 1280 × 800; the island hangs from the top centre as a pill (no notch on Linux).
constexpr int kCentre = 640;
const QColor kArt(40, 200, 90);

struct Desk {
    XServer x;
    QTemporaryDir dir;
    std::unique_ptr<Program> backdrop, island;

    std::map<std::string, std::string> env() const {
        return quietEnv(dir, {{"DISPLAY", x.display()}, {"QT_QPA_PLATFORM", ""}});
    }

    bool start() {
        if (!x.ok()) return false;
        backdrop = std::make_unique<Program>(BACKDROP, Program::Options{.env = env()});
        if (backdrop->readLine().value_or("").rfind("ready ", 0) != 0) return false;
        island = std::make_unique<Program>(binPath("ostrelisland"),
                                           Program::Options{.args = {"--test"}, .env = env()});
        return island->readLine() == R"({"e":"ready"})" && island->readLine().has_value();  // then "screens"
    }

    void xdotool(std::vector<std::string> args) {
        Program p(findTool("xdotool"), {.args = std::move(args), .env = env()});
        p.wait();
    }

    // The screen's pixels in a rectangle.
    QImage grab(QRect r) {
        xcb_connection_t* c = xcb_connect(x.display().c_str(), nullptr);
        QImage out;
        if (!xcb_connection_has_error(c)) {
            xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            auto* reply = xcb_get_image_reply(
                c,
                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(r.x()), int16_t(r.y()),
                              uint16_t(r.width()), uint16_t(r.height()), ~0u),
                nullptr);
            if (reply && xcb_get_image_data_length(reply) >= r.width() * r.height() * 4)
                out = QImage(xcb_get_image_data(reply), r.width(), r.height(), QImage::Format_RGB32).copy();
            std::free(reply);
        }
        xcb_disconnect(c);
        return out;
    }

    // Waits until the picture in r passes the check; keeps the last picture for a failure report.
    bool waitFor(QRect r, const std::function<bool(const QImage&)>& check,
                 std::chrono::milliseconds limit = 5s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        do {
            last = grab(r);
            if (!last.isNull() && check(last)) return true;
            std::this_thread::sleep_for(50ms);
        } while (std::chrono::steady_clock::now() < end);
        last.save(dir.path() + "/failed.png");
        failedAt = (QDir::currentPath() + "/music-e2e-failed.png").toStdString();
        last.save(QString::fromStdString(failedAt));
        return false;
    }

    QImage last;
    std::string failedAt;
};

bool near(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels in a part of the picture whose grey level lies in [lo, hi], the rest being darker.
int countLit(const QImage& image, QRect part, int lo, int hi = 255) {
    int n = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() >= lo && c.red() <= hi && std::abs(c.red() - c.blue()) < 12) ++n;
        }
    return n;
}

TEST(MusicFaces, APlayingPhoneSongShowsTheCompactFaceAndOpensOnHover) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();

    const QString art = desk.dir.path() + "/art.png";
    QImage cover(120, 120, QImage::Format_RGB32);
    cover.fill(kArt);
    ASSERT_TRUE(cover.save(art));
    desk.island->writeLine(R"({"t":"art","path":")" + art.toStdString() + R"("})");
    desk.island->writeLine(
        R"({"t":"state","np":{"title":"Glass Harbour","artist":"Lumen Fields","app":"Player","playing":true,)"
        R"("pos":30,"dur":200,"vol":60}})");

    // The compact pill, 170 wide: the artwork on the left, the bars on the right.
    const QRect pill(kCentre - 85, 6, 170, 34);
    ASSERT_TRUE(desk.waitFor(pill, [](const QImage& p) { return near(p.pixelColor(14 + 10, 17), kArt, 40); }))
        << "no artwork in the compact face; picture in " << desk.failedAt;
    const QRect bars(170 - 14 - 30, 8, 30, 18);
    const QImage first = desk.grab(pill).copy(bars);
    EXPECT_TRUE(desk.waitFor(
        pill, [&](const QImage& p) { return p.copy(bars) != first; }, 2s))
        << "the bars stand still; picture in " << desk.failedAt;

    // Over the island the pointer opens the panel: 480 wide, its content 24.5 under the top.
    desk.xdotool({"mousemove", std::to_string(kCentre), "20"});
    const QRect open(kCentre - 240, 0, 480, 200);
    const int top = 24, left = 22;
    EXPECT_TRUE(
        desk.waitFor(open,
                     [&](const QImage& p) {
                         const bool artwork = near(p.pixelColor(left + 38, top + 38), kArt);
                         const bool title = countLit(p, QRect(left + 90, top + 12, 150, 22), 200) > 40;
                         const bool line = countLit(p, QRect(left + 90, top + 36, 200, 18), 110, 185) > 30;
                         // The seek bar at 16 below the 76-point header: a bright fill on a faint track.
                         const bool fill = countLit(p, QRect(left + 50, top + 92 + 6, 30, 4), 200) > 40;
                         const bool track = countLit(p, QRect(left + 300, top + 92 + 6, 60, 4), 40, 90) > 80;
                         return artwork && title && line && fill && track;
                     }))
        << "the panel did not show; picture in " << desk.failedAt;

    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}

}  // namespace
