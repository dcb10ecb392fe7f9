// The player object's values as the bus reads them: metadata, status, a moving position and track ids.
#include "nowplaying/mpris_centre.h"

#include <gtest/gtest.h>

namespace {

// Runs the player object without a bus and with a clock that moves only when a test adds to it, so
// positions can be compared exactly. The tests call the setters as Publisher does and read back
// the getters, the properties and the Seeked signal. Times go in as seconds and come out as
// microseconds.
struct MprisCentreTest : testing::Test {
    std::int64_t now = 1'000'000'000;
    MprisCentre centre{[this] { return now; }};

    static NowPlayingItem item(QString title, std::optional<double> duration = std::nullopt,
                               double position = 0) {
        return {.title = title,
                .artist = "Band",
                .album = "On your Fold · LP",
                .duration = duration,
                .position = position};
    }
    QString trackId() const {
        return centre.metadata().value("mpris:trackid").value<QDBusObjectPath>().path();
    }
};

TEST_F(MprisCentreTest, StartsStoppedWithoutAnItem) {
    EXPECT_EQ(centre.playbackStatus(), "Stopped");
    EXPECT_TRUE(centre.metadata().isEmpty());
    EXPECT_EQ(centre.position(), 0);
    // Reading by name goes through the Qt property, so its declaration is checked along with the
    // getter.
    EXPECT_EQ(centre.property("Rate").toDouble(), 1.0);
    EXPECT_FALSE(centre.property("CanSeek").toBool());
    EXPECT_TRUE(centre.property("CanControl").toBool());
    EXPECT_EQ(centre.property("Identity").toString(), "ostrelnowplaying");
    EXPECT_EQ(centre.property("DesktopEntry").toString(), "ostrelnowplaying");
}

// MPRIS fixes the type of each entry: the length is a 64-bit integer and the track id an object
// path, not a plain string. Hence the checks on the meta type as well as on the value.
TEST_F(MprisCentreTest, MetadataHasTheBusTypesOfEachEntry) {
    centre.setItem(item("Song", 200.5, 10));
    centre.setState(PlaybackState::playing);
    QVariantMap metadata = centre.metadata();
    EXPECT_EQ(metadata.value("xesam:title").toString(), "Song");
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"Band"});
    EXPECT_EQ(metadata.value("xesam:album").toString(), QString::fromUtf8("On your Fold · LP"));
    EXPECT_EQ(metadata.value("mpris:length").metaType(), QMetaType::fromType<qlonglong>());
    EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 200'500'000);
    EXPECT_EQ(metadata.value("mpris:trackid").metaType(), QMetaType::fromType<QDBusObjectPath>());
    EXPECT_EQ(centre.playbackStatus(), "Playing");
    EXPECT_EQ(centre.property("Rate").toDouble(), 1.0);

    // The same song without a duration loses its length entry rather than keeping the old one, and
    // its position reads 0 even though the state is still playing.
    centre.setItem(item("Song"));
    EXPECT_FALSE(centre.metadata().contains("mpris:length"));
    EXPECT_EQ(centre.position(), 0);
}

// Starts at 10 seconds and plays for 2, which gives 12. The 5 seconds in pause add nothing, and
// the next 100 would lead to 112 but stop at the length of 60.
TEST_F(MprisCentreTest, PositionRunsWhilePlayingAndStopsAtTheLength) {
    centre.setItem(item("Song", 60, 10));
    centre.setState(PlaybackState::playing);
    now += 2'000'000;
    EXPECT_EQ(centre.position(), 12'000'000);

    centre.setState(PlaybackState::paused);
    now += 5'000'000;
    EXPECT_EQ(centre.position(), 12'000'000);

    centre.setState(PlaybackState::playing);
    now += 100'000'000;
    EXPECT_EQ(centre.position(), 60'000'000);

    // The clock stands still from here on, so these values show the limits applied to the given
    // position: 75 becomes 60, and -3 becomes 0.
    centre.setItem(item("Song", 60, 75));
    EXPECT_EQ(centre.position(), 60'000'000);
    centre.setItem(item("Song", 60, -3));
    EXPECT_EQ(centre.position(), 0);
}

// Three items give two seeks, because the middle one has no duration and so no position to
// announce.
TEST_F(MprisCentreTest, EveryTimeLineAnnouncesItsPositionAsASeek) {
    std::vector<qlonglong> seeks;
    // The lambda runs directly inside the emit, so the vector is complete without an event loop.
    QObject::connect(&centre, &MprisCentre::Seeked, [&](qlonglong position) { seeks.push_back(position); });
    centre.setItem(item("Song", 60, 10));
    centre.setItem(item("Song"));
    centre.setItem(item("Song", 60, 30.5));
    EXPECT_EQ(seeks, (std::vector<qlonglong>{10'000'000, 30'500'000}));
}

// The title holds slashes and dots, which would alter an object path built from it; the id shows
// only the counter.
TEST_F(MprisCentreTest, TrackIdComesFromACounterAndChangesWithTheTrack) {
    centre.setItem(item("a/../b", 60, 1));
    const QString first = trackId();
    EXPECT_EQ(first, "/org/ostrel/nowplaying/track/1");
    // Only the position differs, so this is the same track and the counter stays at 1.
    centre.setItem(item("a/../b", 60, 30));
    EXPECT_EQ(trackId(), first);
    centre.setItem(item("Other"));
    EXPECT_EQ(trackId(), "/org/ostrel/nowplaying/track/2");

    centre.clearItem();
    centre.setState(PlaybackState::stopped);
    EXPECT_TRUE(centre.metadata().isEmpty());
    EXPECT_EQ(centre.playbackStatus(), "Stopped");
    // The title equals the last one shown, but the clear in between emptied the metadata, so the
    // counter moves on from 2 to 3.
    centre.setItem(item("Other"));
    EXPECT_EQ(trackId(), "/org/ostrel/nowplaying/track/3");
}

}  // namespace
