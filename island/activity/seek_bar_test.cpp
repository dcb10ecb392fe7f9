// The seek bar: times carried forward, labels and fill, the dragging look and seeking on release.
#include "island/activity/music_fixture.h"

using namespace ostrel;

namespace {

// Drives the seek bar through the music panel and checks labels, fill, bar height and the messages
// sent. A test puts a song in the model with play, shows the panel, then moves the pointer to
// points that along works out from the track's frame. Layout has to be settled before a frame or
// text is read, and the panel shown before along can find the track.
class SeekTest : public MusicTest {
protected:
    void play(double pos, double dur, bool playing, double ago = 0) {
        NowPlayingInfo item = phoneSong();
        item.pos = pos;
        item.dur = dur;
        item.playing = playing;
        // Dating the report back by ago makes a playing song appear that many seconds past pos,
        // while a paused one stays at pos.
        item.at = now() - ago;
        m->np = item;
    }
    QString elapsed() { return probe("seek.elapsed").text; }
    QString remaining() { return probe("seek.remaining").text; }
    double barHeight() { return frameOf("seek.bar").height(); }
    // A point of the track at a fraction of its width, on its middle line.
    QPointF along(double f) {
        const QRectF t = frameOf("seek.track");
        return {t.left() + f * t.width(), t.center().y()};
    }
    QList<QJsonObject> seeks(const char* ms) {
        // The position travels in milliseconds and as a string, so 50 seconds is "50000".
        return {json(QStringLiteral(R"({"e":"media","op":"seek","ms":"%1"})").arg(ms).toUtf8())};
    }
};

TEST_F(SeekTest, LabelsAndFill) {
    struct Case {
        const char* name;
        double pos, dur;
        bool playing;
        double ago;
        QString elapsed, remaining;
        // A share of the track's width, not points.
        double fill;
    };
    // The first case carries 30 forward by 10, and 40 of 200 fills 0.2. The negative position
    // shows 0:00 on the left, yet leaves 200 + 5 = 205 seconds, or 3:25, on the right. The last
    // label is the largest signed 64-bit count of seconds split into minutes and seconds.
    const Case cases[] = {
        {"playing, reported 10 s ago", 30, 200, true, 10, "0:40", "-2:40", 0.2},
        {"paused", 30, 200, false, 10, "0:30", "-2:50", 0.15},
        {"played past its end", 190, 200, true, 30, "3:20", "-0:00", 1},
        {"no hours field", 0, 3725, true, 0, "0:00", "-62:05", 0},
        {"a negative position", -5, 200, false, 0, "0:00", "-3:25", 0},
        {"no duration", 30, 0, true, 10, "0:00", "-0:00", 0},
        {"a duration too large for the clock", 0, 1e300, false, 0, "0:00", "-153722867280912930:07", 0},
    };
    for (const Case& c : cases) {
        play(c.pos, c.dur, c.playing, c.ago);
        showPanel();
        EXPECT_EQ(elapsed(), c.elapsed) << c.name;
        EXPECT_EQ(remaining(), c.remaining) << c.name;
        EXPECT_NEAR(frameOf("seek.fill").width(), c.fill * frameOf("seek.track").width(), 0.01) << c.name;
        EXPECT_EQ(probe("seek").opacity, c.dur > 0 ? 1 : 0.35) << c.name;
        EXPECT_EQ(barHeight(), 5) << c.name;
    }
}

TEST_F(SeekTest, TheTimeRunsOnWhilePlaying) {
    play(30, 200, true);
    showPanel();
    // Slightly over two seconds, so that the half-second tick at 2.0 has passed.
    advance(2.1);
    settle();
    EXPECT_EQ(elapsed(), "0:32");
    EXPECT_EQ(remaining(), "-2:48");
}

TEST_F(SeekTest, ADragPreviewsAndTheReleaseSeeks) {
    play(30, 200, true);
    showPanel();
    const double trackW = frameOf("seek.track").width();
    // The gesture has no minimum distance, so pressing alone starts the preview: half of 200
    // seconds is 1:40.
    stage->pointerDown(along(0.5));
    settle();
    EXPECT_EQ(barHeight(), 9);
    EXPECT_EQ(elapsed(), "1:40");
    EXPECT_NEAR(frameOf("seek.fill").width(), 0.5 * trackW, 0.01);
    // Beyond the right end the fraction is held at 1, which is the full 200 seconds.
    stage->pointerMove(along(1.3));
    settle();
    EXPECT_EQ(elapsed(), "3:20");
    EXPECT_EQ(remaining(), "-0:00");
    // Dragging changes only the preview; the seek is sent on release.
    EXPECT_TRUE(sent.isEmpty());

    stage->pointerUp(along(1.3));
    settle();
    EXPECT_EQ(sent, seeks("200000"));
    EXPECT_EQ(barHeight(), 5);
    // The model moved first, so the bar stays at the target.
    EXPECT_EQ(elapsed(), "3:20");
    // The model takes the new position itself, without waiting for another report.
    EXPECT_EQ(m->np->pos, 200);
}

TEST_F(SeekTest, ReleasesSeekWhereTheyLand) {
    struct Case {
        const char* name;
        double from, to;
        const char* ms;
    };
    const Case cases[] = {{"a click a quarter in", 0.25, 0.25, "50000"},
                          {"a drag left of the start", 0.5, -0.2, "0"}};
    for (const Case& c : cases) {
        play(30, 200, false);
        showPanel();
        // Each case expects exactly one message, so earlier ones are dropped first.
        forget();
        stage->pointerDown(along(c.from));
        stage->pointerMove(along(c.to));
        stage->pointerUp(along(c.to));
        settle();
        EXPECT_EQ(sent, seeks(c.ms)) << c.name;
    }
}

TEST_F(SeekTest, WithoutDurationNothingMoves) {
    play(30, 0, true);
    showPanel();
    stage->pointerDown(along(0.5));
    stage->pointerMove(along(0.8));
    // Without a duration the drag value is never set, so the bar keeps its resting height of 5.
    settle();
    EXPECT_EQ(barHeight(), 5);
    stage->pointerUp(along(0.8));
    settle();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(probe("seek").opacity, 0.35);
}

TEST_F(SeekTest, ADurationLostMidDragStillEndsTheDrag) {
    play(30, 200, true);
    showPanel();
    stage->pointerDown(along(0.5));
    settle();
    ASSERT_EQ(barHeight(), 9);
    // The song is replaced while the pointer is still down. The release then has no duration to
    // seek in, but it must still clear the drag, or the bar would stay thick.
    play(30, 0, true);
    settle();
    stage->pointerUp(along(0.6));
    settle();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(barHeight(), 5);
}

}  // namespace
