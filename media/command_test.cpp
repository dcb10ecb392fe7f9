// Command words as the island writes them, and the ones it may write one day.
#include "media/command.h"

#include <gtest/gtest.h>

TEST(CommandWords, ReadsWordsAndSeekPositions) {
    using Kind = Command::Kind;
    const struct {
        std::string_view line;
        Kind kind;
        double seconds;
    } cases[] = {
        {"play", Kind::Play, 0},
        {"pause", Kind::Pause, 0},
        {"toggle", Kind::Toggle, 0},
        {"next", Kind::Next, 0},
        {"prev", Kind::Previous, 0},
        {"refresh", Kind::Refresh, 0},
        {"next now please", Kind::Next, 0},  // words after the command word are ignored
        {"seek 75.5", Kind::Seek, 75.5},
        {"seek 12", Kind::Seek, 12},
        {"seek 75.5 extra", Kind::Seek, 75.5},
        {"seek later", Kind::Seek, 0},  // not a number reads as 0
        {"seek 7x", Kind::Seek, 0},
        {"seek nan", Kind::Seek, 0},
        {"seek inf", Kind::Seek, 0},
        {"seek 1e400", Kind::Seek, 0},
        {"seek  5", Kind::Seek, 0},  // split at single blanks: the second part is empty
        {"seek", Kind::None, 0},     // no position: nothing but the refresh
        {"stop", Kind::None, 0},
        {"previous", Kind::None, 0},
        {"Play", Kind::None, 0},
        {"playing", Kind::None, 0},
    };
    for (const auto& c : cases) {
        const Command command = parseCommand(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.seconds, c.seconds) << c.line;
    }
}
