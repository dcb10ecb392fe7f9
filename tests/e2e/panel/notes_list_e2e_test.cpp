// The host's notes on the running island: a pull down on the island opens the list with one card
// per group.
#include <gtest/gtest.h>

#include <vector>

#include "desk.h"
#include "x_grab.h"

using namespace e2e;

namespace {

int red(uint32_t p) {
    return int((p >> 16) & 0xff);
}
bool grey(uint32_t p, int lo, int hi) {
    return red(p) >= lo && red(p) <= hi && red(p) == int((p >> 8) & 0xff) && red(p) == int(p & 0xff);
}

// The rows of a vertical line through the cards' left margin, from the top down to `bottom`, grouped
// into runs of card grey (the white at 0.09 of a card on black).
std::vector<std::pair<int, int>> greyRuns(const ScreenPicture& s, int x, int bottom) {
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < bottom; ++y) {
        if (!grey(s.at(x, y), 12, 40)) continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

}  // namespace

TEST(NotesList, AHostListAndAPullDownOpenTheListWithItsCards) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    Desk desk;
    ASSERT_TRUE(desk.start()) << desk.island->errors();

    // Two notes of one conversation stack into one card; the other two apps have one card each.
    desk.island->writeLine(R"({"t":"notes","list":[)"
                           R"({"key":"a1","app":"Chat","title":"Crew","text":"see you at 7","reply":true},)"
                           R"({"key":"a2","app":"Chat","title":"Crew","text":"bring snacks","reply":true},)"
                           R"({"key":"b","app":"Mail","title":"Landlord","text":"lease renewal"},)"
                           R"({"key":"c","app":"Day","title":"Dentist","text":"tomorrow 9:00"}]})");
    desk.xdotool({"mousemove", "640", "20"});
    std::this_thread::sleep_for(300ms);  // tracking takes the pointer near the island
    desk.xdotool({"mousedown", "1"});
    for (int y : {40, 80, 120, 160, 180}) desk.xdotool({"mousemove", "640", std::to_string(y)});
    desk.xdotool({"mouseup", "1"});

    // The list is 460 wide around the centre, its cards 16 in from its edges.
    std::vector<std::pair<int, int>> cards;
    ScreenPicture shown;
    for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(200ms);
        shown = grabScreen(desk.x.display());
        ASSERT_FALSE(shown.empty());
        cards = greyRuns(shown, 431, 400);
        if (cards.size() >= 3 && shown.at(415, 200) == 0) break;
    }
    std::this_thread::sleep_for(600ms);  // the opening springs settle
    shown = grabScreen(desk.x.display());
    ASSERT_FALSE(shown.empty());
    cards = greyRuns(shown, 431, 400);
    // Runs shorter than a card are the stack's slabs under the first card.
    std::erase_if(cards, [](const std::pair<int, int>& run) { return run.second - run.first < 30; });
    ASSERT_EQ(cards.size(), 3u);
    for (const auto& [top, bottom] : cards) {
        // Each card holds light text: its heading and its line.
        EXPECT_GT(shown.count(468, top, 372, bottom - top, [](uint32_t p) { return grey(p, 150, 255); }), 40)
            << top;
    }
    // Black between the cards and around them.
    EXPECT_EQ(shown.at(431, cards[1].first - 2), 0u);
    EXPECT_EQ(shown.at(415, cards[1].first + 10), 0u);
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}
