// The media probe's status line and its input words, and the panel height rule of start-up.
#include "island/program/media_probe.h"

#include "island/model/model_fixture.h"
#include "island/model/process.h"

using namespace ostrel;

namespace {

// The tests put a Mac item into the model by hand, then compare the printed line or the effect
// calls recorded by the fixture. The panel height rule is checked as a plain function of a number.
class MediaProbeTest : public ModelTest {};

TEST_F(MediaProbeTest, StatusLineDescribesTheMacItem) {
    EXPECT_EQ(mediaProbeLine(*m), "nothing plays");
    NowPlayingInfo item = itemOf("mac", "Song", true);
    item.artist = "Band";
    item.pkg = "spotify";
    // 65 seconds must print as 1:05, and 200 as 3:20.
    item.pos = 65;
    item.dur = 200;
    m->macNP = item;
    m->art = QImage(30, 20, QImage::Format_ARGB32);
    EXPECT_EQ(
        mediaProbeLine(*m),
        "\u25b6\ufe0e Song \u2014 Band \u00b7 Spotify on this Mac [spotify] 1:05/3:20 art:30x20 live:true");

    item.playing = false;
    item.artist.clear();
    m->macNP = item;
    m->art = std::nullopt;
    // Paused and last played 301 seconds ago, the item no longer counts as live.
    m->lastPlayed = now() - 301;
    EXPECT_EQ(mediaProbeLine(*m),
              "\u275a\u275a Song \u2014 Spotify on this Mac [spotify] 1:05/3:20 art:none live:false");
}

TEST_F(MediaProbeTest, InputWordsSeekOrGoToTheMediaCommand) {
    m->macNP = itemOf("mac", "Song", true);
    struct Case {
        const char* line;
        QStringList calls;
    } cases[] = {{"seek 42", {"macSeek 42 Spotify"}},
                 {"  seek   7.5 extra", {"macSeek 7.5 Spotify"}},
                 {"seek", {"macControl seek Spotify"}},
                 {"seek soon", {"macControl seek Spotify"}},
                 {"next track", {"macControl next Spotify"}},
                 {"", {}},
                 {"   ", {}}};
    for (const Case& c : cases) {
        // Drops the calls of the case before, so the blank lines can expect none.
        forget();
        mediaProbeInput(*m, c.line);
        // Both kinds are collected, so a line that reaches the wrong command fails too.
        QStringList calls = fx.starting("macSeek") + fx.starting("macControl");
        EXPECT_EQ(calls, c.calls) << c.line;
    }
}

TEST(PanelHeight, FirstScreenLessSixtyBetween640And1000) {
    // 982 - 60 = 922; 1117 - 60 = 1057 is cut to 1000; 600 - 60 = 540 is raised to 640.
    EXPECT_EQ(panelHeight(982), 922);
    EXPECT_EQ(panelHeight(1117), 1000);
    EXPECT_EQ(panelHeight(800), 740);
    EXPECT_EQ(panelHeight(600), 640);
    EXPECT_EQ(panelHeight(std::nullopt), 840);
}

}  // namespace
