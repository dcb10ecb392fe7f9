// The setup cards on the running island: a card that types takes the keyboard, what is typed and
// tabbed reaches the host in one event, and the next card that does not type gives the keyboard back.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <thread>

#include "desk.h"
#include "x_grab.h"

using namespace e2e;

namespace {

std::string compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// The next event of the island that is not about the screens, or "{}".
std::string nextEvent(Program& island) {
    while (auto line = island.readLine(5s)) {
        const QJsonObject event = QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
        if (event.value("e") != "screens") return compact(event);
    }
    return compact({});
}

// The accent of the primary button.
bool teal(uint32_t p) {
    return ((p >> 8) & 0xff) >= 180 && (p & 0xff) >= 160 && ((p >> 16) & 0xff) < 160;
}

}  // namespace

TEST(SetupCards, TheDigitsCardTakesTheKeysSendsWhatWasTypedAndGivesThemBack) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();
    const std::string island = desk.islandWindow();
    ASSERT_FALSE(island.empty());
    EXPECT_EQ(desk.focus(), desk.backdropId);

    desk.island->writeLine(R"({"t":"setup","step":"digits"})");
    EXPECT_EQ(desk.focusOnceItIs(island), island);
    // The card is 480 wide under the bar of a 1280-wide screen: its "Pair" button sits at the 36-point
    // inset, below the title, the lead and the two fields.
    ScreenPicture shown;
    for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(100ms);
        shown = grabScreen(desk.x.display());
        if (!shown.empty() && shown.count(436, 200, 60, 34, teal) > 400) break;
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.count(436, 200, 60, 34, teal), 400) << "the Pair button";
    std::this_thread::sleep_for(300ms);  // the address field takes the caret a moment after the card comes

    desk.xdotool({"type", "--delay", "20", "10.0.0.2:5555"});
    desk.xdotool({"key", "Tab"});
    desk.xdotool({"type", "--delay", "20", "123 456"});
    desk.xdotool({"mousemove", "464", "217"});
    std::this_thread::sleep_for(300ms);  // tracking takes the clicks near the island
    desk.xdotool({"click", "1"});
    EXPECT_EQ(nextEvent(*desk.island),
              compact({{"e", "setup"}, {"do", "pair"}, {"v", "10.0.0.2:5555 123 456"}}));
    EXPECT_EQ(desk.seen(500ms), "") << "the click was the island's";

    desk.island->writeLine(R"({"t":"setup","step":"ready"})");
    EXPECT_EQ(desk.focusOnceItIs(desk.backdropId), desk.backdropId);
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}
