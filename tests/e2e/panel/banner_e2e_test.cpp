// A host note on the running island: the banner shows its app, title and text, and a click on it
// asks the host to open the note.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <thread>

#include "desk.h"
#include "x_grab.h"

using namespace e2e;

namespace {

// The next event of the island that is not about the screens, or an empty object.
QJsonObject nextEvent(Program& island) {
    while (auto line = island.readLine(5s)) {
        const QJsonObject event = QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
        if (event.value("e") != "screens") return event;
    }
    return {};
}

// Text on the black island: at least this light in every channel (the app line is white at 0.55).
bool light(uint32_t p) {
    return ((p >> 16) & 0xff) >= 110 && ((p >> 8) & 0xff) >= 110 && (p & 0xff) >= 110;
}

}  // namespace

TEST(Banner, AHostNoteShowsInTheIslandAndAClickOpensIt) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();

    // 1280 × 800 without a notch: the idle pill is 109 wide, so 210 left of the centre is the backdrop.
    const ScreenPicture before = grabScreen(desk.x.display());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.at(430, 60), 0xffffffu);

    desk.island->writeLine(
        R"({"t":"note","key":"k1","app":"Messages","title":"Quill","text":"hi there","reply":true})");
    // The island grows into the banner; a loaded machine may take its time.
    for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(100ms);
        const ScreenPicture s = grabScreen(desk.x.display());
        if (!s.empty() && s.at(430, 120) == 0) break;
    }
    std::this_thread::sleep_for(600ms);  // and the texts settle in
    const ScreenPicture shown = grabScreen(desk.x.display());
    ASSERT_FALSE(shown.empty());
    // The banner is 440 wide: black 10 points in from its left edge, from the header to the reply row.
    for (int y : {30, 60, 90, 120}) EXPECT_EQ(shown.at(430, y), 0u) << y;
    // Light text in the rows of the header, the title and the text, at the banner's 20-point inset.
    struct Row {
        const char* name;
        int top, bottom;
    };
    for (const Row& row : {Row{"app", 22, 42}, Row{"title", 44, 66}, Row{"text", 68, 90}})
        EXPECT_GT(shown.count(440, row.top, 260, row.bottom - row.top, light), 20) << row.name;

    desk.xdotool({"mousemove", "640", "60"});
    std::this_thread::sleep_for(300ms);  // tracking takes the clicks near the island
    desk.xdotool({"click", "1"});
    EXPECT_EQ(nextEvent(*desk.island), (QJsonObject{{"e", "openNote"}, {"key", "k1"}}));
    EXPECT_EQ(desk.seen(500ms), "") << "the click was the island's";
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}
