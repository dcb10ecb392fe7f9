// The lines one refresh writes: exact np and art lines, repeats left out, drift and artwork changes.
#include "media/np_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

NowPlayingItem playingItem(double elapsed, double ts, bool playing = true) {
    NowPlayingItem item;
    item.info = {{"Title", "Song"},        {"Artist", "A, B"}, {"Duration", 215.5},
                 {"ElapsedTime", elapsed}, {"Timestamp", ts},  {"PlaybackRate", playing ? 1.0 : 0.0}};
    item.playing = playing;
    item.pid = 4242;
    item.bundle = "vlc";
    item.parent = "vlc";
    item.name = "VLC media player";
    return item;
}

std::vector<QByteArray> lines(std::initializer_list<const char*> texts) {
    std::vector<QByteArray> out;
    for (const char* t : texts) out.emplace_back(t);
    return out;
}

}  // namespace

TEST(NpLines, NothingPlayingIsWrittenOnceUntilForgotten) {
    NpLines np;
    EXPECT_EQ(np.build({}), lines({R"({"e":"np"})"}));
    EXPECT_EQ(np.build({}), lines({}));
    np.forget();
    EXPECT_EQ(np.build({}), lines({R"({"e":"np"})"}));
}

TEST(NpLines, WritesTheItemExactlyAndNotAgainWhileItPlaysSteadily) {
    NpLines np;
    EXPECT_EQ(
        np.build(playingItem(12, 1000)),
        lines({R"({"Artist":"A, B","Duration":215.5,"ElapsedTime":12,"PlaybackRate":1,"Timestamp":1000,)"
               R"("Title":"Song","bundle":"vlc","e":"np","name":"VLC media player","parent":"vlc",)"
               R"("pid":4242,"playing":true})"}));
    EXPECT_EQ(np.build(playingItem(12, 1000)), lines({}));
    // A re-anchor that is within 1.5 s of where steady play would be is not news.
    EXPECT_EQ(np.build(playingItem(23, 1010)), lines({}));
    EXPECT_EQ(np.build(playingItem(34.4, 1020)), lines({}));
}

TEST(NpLines, WritesDriftAboveOneAndAHalfSeconds) {
    NpLines np;
    np.build(playingItem(12, 1000));
    EXPECT_EQ(np.build(playingItem(75.5, 1002)).size(), 1u);  // a seek while playing
    EXPECT_EQ(np.build(playingItem(75.5, 1002)).size(), 0u);

    NpLines paused;
    paused.build(playingItem(30, 1000, false));
    EXPECT_EQ(paused.build(playingItem(31.4, 1050, false)).size(), 0u);  // paused: time does not count
    EXPECT_EQ(paused.build(playingItem(33, 1060, false)).size(), 1u);
}

TEST(NpLines, WritesAnyChangeOtherThanThePosition) {
    NpLines np;
    np.build(playingItem(12, 1000));
    NowPlayingItem paused = playingItem(12, 1000, false);
    EXPECT_EQ(np.build(paused).size(), 1u);
    NowPlayingItem renamed = paused;
    renamed.info["Title"] = "Other";
    EXPECT_EQ(np.build(renamed).size(), 1u);
}

TEST(NpLines, WritesEachNewArtworkOnceBeforeItsNpLine) {
    NpLines np;
    NowPlayingItem item = playingItem(12, 1000);
    item.art = QByteArray(1, '\0');
    item.artMime = "image/png";
    auto first = np.build(item);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], R"({"b64":"AA==","e":"art","id":"e9be24f4c2cc101","mime":"image/png"})");
    EXPECT_TRUE(first[1].contains(R"("artId":"e9be24f4c2cc101")"));

    EXPECT_EQ(np.build(item).size(), 0u);
    np.forget();
    EXPECT_EQ(np.build(item).size(), 1u);  // the np line again, but not the art line

    item.art = "abc";
    auto next = np.build(item);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_TRUE(next[0].startsWith(R"({"b64":"YWJj","e":"art","id":"6c13d29a0f57f2c6")"));
    EXPECT_TRUE(next[1].contains(R"("artId":"6c13d29a0f57f2c6")"));
}

TEST(NpLines, DropsNonFiniteValuesButKeepsTheRest) {
    NpLines np;
    NowPlayingItem item = playingItem(std::numeric_limits<double>::quiet_NaN(), 1000);
    item.info["Duration"] = std::numeric_limits<double>::infinity();
    item.info["PlaybackRate"] = -std::numeric_limits<double>::infinity();
    auto out = np.build(item);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], R"({"Artist":"A, B","Timestamp":1000,"Title":"Song","bundle":"vlc","e":"np",)"
                      R"("name":"VLC media player","parent":"vlc","pid":4242,"playing":true})");
    EXPECT_EQ(np.build(item).size(), 0u);
}

TEST(NpLines, LeavesOutEmptyNamesAndUnknownProcesses) {
    NpLines np;
    NowPlayingItem item;
    item.info = {{"Title", "Song"}};
    auto out = np.build(item);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], R"({"Title":"Song","e":"np","playing":false})");
}
