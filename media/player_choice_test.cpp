// Which player is shown as players start, pause, stop and go.
#include "media/player_choice.h"

#include <gtest/gtest.h>

using S = PlaybackState;

TEST(PlayerChoice, PrefersPlayingThenPausedThenStopped) {
    PlayerChoice none;
    EXPECT_EQ(none.shown(), "");

    PlayerChoice choice;
    choice.report("stopped", S::Stopped);
    choice.report("paused", S::Paused);
    EXPECT_EQ(choice.shown(), "paused");

    PlayerChoice playing;
    playing.report("a", S::Playing);
    playing.report("b", S::Paused);
    playing.report("c", S::Stopped);
    EXPECT_EQ(playing.shown(), "a");
}

TEST(PlayerChoice, KeepsTheShownPlayerUntilAnotherStartsPlaying) {
    PlayerChoice choice;
    choice.report("a", S::Playing);
    choice.report("b", S::Playing);
    EXPECT_EQ(choice.shown(), "b");  // the one that started last

    choice.report("b", S::Paused);
    EXPECT_EQ(choice.shown(), "b");  // a still plays, but b stays
    choice.report("b", S::Stopped);
    choice.report("a", S::Playing);  // a playing on is not starting
    EXPECT_EQ(choice.shown(), "b");

    choice.report("a", S::Paused);
    choice.report("a", S::Playing);
    EXPECT_EQ(choice.shown(), "a");
    choice.report("c", S::Playing);  // a new player that comes in playing starts playing
    EXPECT_EQ(choice.shown(), "c");
}

TEST(PlayerChoice, ChoosesAgainWhenTheShownPlayerGoes) {
    PlayerChoice choice;
    choice.report("old", S::Playing);
    choice.report("paused", S::Paused);
    choice.report("new", S::Playing);
    EXPECT_EQ(choice.shown(), "new");
    choice.remove("new");
    EXPECT_EQ(choice.shown(), "old");
    choice.remove("old");
    EXPECT_EQ(choice.shown(), "paused");
    choice.remove("paused");
    EXPECT_EQ(choice.shown(), "");
}
