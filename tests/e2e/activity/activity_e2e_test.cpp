// The activity faces in the running island on a private X server: the level HUD beside the middle of
// the pill, and the ringing face, whose answer button tells the host.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <thread>

#include "program.h"
#include "quiet_env.h"
#include "tools.h"
#include "x_screen.h"
#include "x_server.h"

using namespace e2e;

namespace {

// Colours of the faces as the screen shows them: the default accent, the good green and the bad red.
constexpr Rgb accent{128, 227, 214}, good{94, 224, 138}, bad{255, 107, 107};
// The screen is 1280 wide; the pill hangs from the middle of its top edge.
constexpr int middle = 640;

// The normal island on a private X server with a white root, with nothing else of the machine's own.
struct Desk {
    XServer x{{"-wr"}};
    QTemporaryDir dir;
    std::unique_ptr<Program> island;

    std::map<std::string, std::string> env() const {
        return quietEnv(dir, {{"DISPLAY", x.display()}, {"QT_QPA_PLATFORM", ""}});
    }
    bool start() {
        if (!x.ok()) return false;
        island = std::make_unique<Program>(binPath("ostrelisland"), Program::Options{.env = env()});
        return island->readLine() == R"({"e":"ready"})" && island->readLine().has_value();  // then "screens"
    }
    // The top of the screen from left, width wide, once the condition holds of it (or after the wait).
    std::optional<ScreenArea> top(int left, int width,
                                  const std::function<bool(const ScreenArea&)>& condition) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        std::optional<ScreenArea> area;
        do {
            area = grabScreen(x.display(), left, 0, width, 200);
            if (area && condition(*area)) break;
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < end);
        return area;
    }
    void xdotool(std::vector<std::string> args) {
        Program p(findTool("xdotool"), {.args = std::move(args), .env = env()});
        p.wait();
    }
    // The next event the island writes that is of this kind, or an empty object.
    QJsonObject event(const QString& kind, std::chrono::milliseconds wait) {
        while (auto line = island->readLine(wait)) {
            const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
            if (o["e"].toString() == kind) return o;
        }
        return {};
    }
};

}  // namespace

TEST(ActivityFaces, AHudMessageShowsTheLevelBesideTheMiddle) {
    REQUIRE_TOOL("Xvfb");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();
    // The idle pill, black on the white root.
    const auto idle = desk.top(260, 760, [](const ScreenArea& a) { return a.count({0, 0, 0}, 0) > 1000; });
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->count(accent), 0);

    desk.island->writeLine(R"({"t":"hud","kind":"volume","v":0.5})");
    const auto hud = desk.top(260, 760, [](const ScreenArea& a) { return a.count(accent) > 200; });
    ASSERT_TRUE(hud);
    // Half of the 96-point bar, 6 high, in the accent: right of the pill's middle, inside the pill.
    const auto fill = hud->bounds(accent);
    ASSERT_TRUE(fill);
    EXPECT_GT(fill->left, middle);
    EXPECT_LT(fill->right, middle + 236 / 2);
    EXPECT_NEAR(fill->right - fill->left + 1, 48, 3);
    EXPECT_NEAR(fill->bottom - fill->top + 1, 6, 1);
    EXPECT_LT(fill->bottom, 40);  // inside the closed pill
}

TEST(ActivityFaces, ARingingCallShowsItsFaceAndTheAnswerButtonTellsTheHost) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();
    desk.island->writeLine(R"({"t":"state","call":{"state":"ringing","name":"Idris Valen","since":0}})");
    // Decline then answer, two 46-point discs at the right end of the 450-point face (the caller's
    // green pulse is at its left end).
    const auto face = desk.top(
        middle, 225, [](const ScreenArea& a) { return a.count(good) > 1000 && a.count(bad) > 1000; });
    ASSERT_TRUE(face);
    const auto decline = face->bounds(bad), answer = face->bounds(good);
    ASSERT_TRUE(decline && answer);
    EXPECT_NEAR(decline->right - decline->left + 1, 46, 2);
    EXPECT_LT(decline->right, answer->left);
    EXPECT_NEAR(answer->right, middle + 225 - 20, 3);

    const int x = (answer->left + answer->right) / 2, y = (answer->top + answer->bottom) / 2;
    desk.xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    // The pointer over the island lets it take clicks, a moment later on a loaded machine.
    QJsonObject pressed;
    for (int attempt = 0; attempt < 3 && pressed.isEmpty(); ++attempt) {
        std::this_thread::sleep_for(300ms);
        desk.xdotool({"click", "1"});
        pressed = desk.event("call", 2s);
    }
    EXPECT_EQ(pressed, (QJsonObject{{"e", "call"}, {"op", "answer"}}));
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}
