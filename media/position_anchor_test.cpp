// The position anchor: steady play keeps it, seeks and jumps move it.
#include "media/position_anchor.h"

#include <gtest/gtest.h>

TEST(PositionAnchor, StaysPutWhileThePlayerPlaysOnSteadily) {
    PositionAnchor anchor;
    anchor.follow(10, 1000, 1, false);
    EXPECT_TRUE(anchor.set());
    anchor.follow(12.3, 1002, 1, false);  // 0.3 s of jitter
    anchor.follow(24.4, 1014, 1, false);
    EXPECT_EQ(anchor.elapsed(), 10);
    EXPECT_EQ(anchor.at(), 1000);

    PositionAnchor doubled;  // at rate 2 the position runs twice as fast
    doubled.follow(10, 1000, 2, false);
    doubled.follow(14, 1002, 2, false);
    EXPECT_EQ(doubled.elapsed(), 10);
}

TEST(PositionAnchor, MovesOnJumpsAndWhenForced) {
    PositionAnchor anchor;
    anchor.follow(10, 1000, 1, false);
    anchor.follow(12.6, 1002, 1, false);  // 0.6 s off
    EXPECT_EQ(anchor.elapsed(), 12.6);
    EXPECT_EQ(anchor.at(), 1002);

    anchor.follow(12.6, 1010, 0, true);  // paused: forced
    EXPECT_EQ(anchor.at(), 1010);
    anchor.follow(12.6, 1030, 0, false);  // paused and still: nothing moves
    EXPECT_EQ(anchor.at(), 1010);
    anchor.follow(40, 1031, 0, false);  // moved while paused
    EXPECT_EQ(anchor.elapsed(), 40);
    EXPECT_EQ(anchor.at(), 1031);
}
