// Tests of the shown now-playing item, the optimistic toggle, seek, volume, output and player.
#include <cmath>
#include <limits>

#include "island/model/model_fixture.h"

using namespace ostrel;

// Checks the media half of the model through what it stores and what it sends out. Phone traffic
// is read from sent, Mac actions from fx.calls, and time moves by advance(), which lets positions
// and deadlines be compared exactly. Storing the Mac item records a report of its own, so tests
// call forget() after the setup and before the step they check.
TEST_F(ModelTest, ShownItemFollowsThePickThenPlayingThenTheComputer) {
    struct Case {
        const char* name;
        std::optional<QString> pick;
        std::optional<NowPlayingInfo> phone;
        std::optional<NowPlayingInfo> mac;
        QString expected;  // title of the shown item, "" for none
    };
    // Each row isolates one rung of the choice in playing(): pick, then playing, then the Mac
    // before the phone.
    const QList<Case> cases{
        {"nothing", std::nullopt, std::nullopt, std::nullopt, ""},
        {"both playing", std::nullopt, itemOf("fold", "P", true), itemOf("mac", "M", true), "M"},
        {"picked phone", QString("fold"), itemOf("fold", "P", true), itemOf("mac", "M", true), "P"},
        {"picked phone without a title", QString("fold"), itemOf("fold", "", true), itemOf("mac", "M", false),
         "M"},
        {"picked computer", QString("mac"), itemOf("fold", "P", true), itemOf("mac", "M", false), "M"},
        {"phone plays, computer paused", std::nullopt, itemOf("fold", "P", true), itemOf("mac", "M", false),
         "P"},
        {"both paused", std::nullopt, itemOf("fold", "P", false), itemOf("mac", "M", false), "M"},
        {"phone paused alone", std::nullopt, itemOf("fold", "P", false), std::nullopt, "P"},
        {"untitled computer item that plays", std::nullopt, itemOf("fold", "P", true),
         itemOf("mac", "", true), ""},
    };
    for (const Case& c : cases) {
        // All three inputs are stored for every row, null ones included, so nothing carries over
        // from the row before.
        m->npSource = c.pick;
        m->np = c.phone;
        m->macNP = c.mac;
        const std::optional<NowPlayingInfo> p = m->playing();
        // Qt treats a null QString as equal to an empty one, so "" fits both the first row, where
        // no item is shown, and the last, where the shown item has no title.
        EXPECT_EQ(p ? p->title : QString(), c.expected) << c.name;
    }
}

TEST_F(ModelTest, CoverIsTheArtworkOfTheShownSource) {
    // The two images differ in width, 4 for the Mac and 8 for the phone, so the width tells which
    // one cover() returned.
    m->art = QImage(4, 4, QImage::Format_ARGB32);
    m->foldArt = QImage(8, 8, QImage::Format_ARGB32);
    EXPECT_EQ(m->cover()->width(), 8) << "nothing shown";
    m->macNP = itemOf("mac", "M", true);
    EXPECT_EQ(m->cover()->width(), 4);
    // Every store of the computer's item or its artwork is reported; the phone's are not.
    EXPECT_EQ(fx.calls, (QStringList{"reportMacItem", "reportMacItem"}));
}

// Covers both directions of the toggle for a phone item, and a word that is passed on without any
// local change.
TEST_F(ModelTest, ToggleShowsAtOnceAndTellsThePhone) {
    NowPlayingInfo p = itemOf("fold", "Song", false);
    p.pos = 30;
    p.at = now() - 10;
    m->np = p;
    m->media("toggle");
    EXPECT_TRUE(m->np->playing);
    // The item was paused, so the 10 s since at do not count and the position stays at 30.
    EXPECT_EQ(m->np->pos, 30);
    EXPECT_EQ(m->np->at, now());
    EXPECT_EQ(m->lastPlayed, now());
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "media"}, {"op", "play"}}}));

    // p still holds pos 30 and at 10 s back; only playing differs from the first round.
    p.playing = true;
    m->np = p;
    sent.clear();
    m->media("toggle");
    EXPECT_FALSE(m->np->playing);
    // 30 plus the 10 s played since at.
    EXPECT_EQ(m->np->pos, 40);
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "media"}, {"op", "pause"}}}));

    sent.clear();
    m->media("next");  // other words change nothing here
    EXPECT_FALSE(m->np->playing);
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "media"}, {"op", "next"}}}));
}

// Walks through the life of one want: held against a stale state, ignored for other items, dropped
// after its deadline, then made again and ended by agreement.
TEST_F(ModelTest, OptimisticPlayStateHoldsForFiveSeconds) {
    m->np = itemOf("fold", "Song", false);
    m->media("toggle");
    const NowPlayingInfo wanted = *m->np;

    advance(2);
    // Stands for a report sent before the phone handled the toggle: still paused, at an old
    // position.
    NowPlayingInfo stale = itemOf("fold", "Song", false);
    stale.pos = 3;
    NowPlayingInfo stored = m->heldItem(stale);
    EXPECT_TRUE(stored.playing);
    EXPECT_EQ(stored.pos, wanted.pos);
    EXPECT_EQ(stored.at, wanted.at);
    // These two calls also leave the want alone; the deadline check below still needs it.
    EXPECT_EQ(m->heldItem(itemOf("fold", "Other", false)).playing, false) << "another title is not held";
    EXPECT_EQ(m->heldItem(itemOf("mac", "Song", false)).playing, false) << "another source is not held";

    // 2 s and 3.5 s make 5.5 s since the toggle, just past the 5 s limit.
    advance(3.5);
    m->np = m->heldItem(stale);
    EXPECT_FALSE(m->np->playing) << "after 5 s the state is taken as received";
    EXPECT_FALSE(m->want);

    // The stored item is paused again after the expired hold, so this toggle asks for playing.
    m->media("toggle");  // wants playing again
    EXPECT_TRUE(m->heldItem(itemOf("fold", "Song", true)).playing);
    EXPECT_FALSE(m->want) << "an agreeing state ends the hold";
}

TEST_F(ModelTest, ComputerItemIsControlledThroughTheMediaService) {
    m->macNP = itemOf("mac", "Mine", true);
    forget();
    m->media("toggle");
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(m->macNP->playing);
    // The report comes first because the new state is stored before the player is told. The
    // control word stays "toggle".
    EXPECT_EQ(fx.calls, (QStringList{"reportMacItem", "macControl toggle Spotify"}));
}

TEST_F(ModelTest, SeekAndVolumeSendWholeNumbersAsText) {
    m->np = itemOf("fold", "Song", true);
    // 65.4321 s is 65432.1 ms and goes out as 65432, while the model keeps the full value.
    m->seek(65.4321);
    // 12.5 percent rounds away from zero to 13, which plain truncation would give as 12.
    m->setVolume(0.125);
    m->setVolume(0.5);
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "media"}, {"op", "seek"}, {"ms", "65432"}},
                                        {{"e", "media"}, {"op", "vol"}, {"v", "13"}},
                                        {{"e", "media"}, {"op", "vol"}, {"v", "50"}}}));
    EXPECT_EQ(m->np->pos, 65.4321);
    EXPECT_EQ(m->np->at, now());
    EXPECT_EQ(m->np->vol, 0.5);

    sent.clear();
    // Values that are not finite must neither be sent nor disturb the position stored above.
    m->seek(std::numeric_limits<double>::quiet_NaN());
    m->seek(std::numeric_limits<double>::infinity());
    m->setVolume(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(m->np->pos, 65.4321);
}

TEST_F(ModelTest, SeekAndVolumeOfTheComputerItem) {
    m->macNP = itemOf("mac", "Mine", true);
    forget();
    m->seek(12.5);
    m->setVolume(0.75);
    // Here the order is the reverse of a toggle: the player is told to seek first, then the moved
    // item is stored and reported. The volume stores nothing, so no report follows it.
    EXPECT_EQ(fx.calls, (QStringList{"macSeek 12.5 Spotify", "reportMacItem", "setOutputVolume 0.75"}));
    EXPECT_EQ(m->macNP->pos, 12.5);
    EXPECT_TRUE(sent.isEmpty());
    // The fake does not take over the 0.75, so this reads its preset and shows that the value
    // comes from the device, not the item.
    EXPECT_EQ(m->volume(), fx.volume);
    EXPECT_EQ(m->outputName(), fx.deviceName);

    // Neither side has an item now, so each action must return before it reaches an effect or the
    // wire.
    m->macNP = std::nullopt;
    // Storing null reports as well, and that line has to go before the calls are checked for being
    // empty.
    forget();
    m->seek(1);
    m->setVolume(1);
    m->media("toggle");
    m->openPlayer();
    EXPECT_TRUE(fx.calls.isEmpty());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(m->volume(), 0);
    EXPECT_EQ(m->outputName(), "");
}

TEST_F(ModelTest, PhoneVolumeAndOutput) {
    NowPlayingInfo p = itemOf("fold", "Song", true);
    m->np = p;
    EXPECT_EQ(m->volume(), 0) << "unknown";
    // An empty out gives the default name.
    EXPECT_EQ(m->outputName(), "Phone speaker");
    p.vol = 0.4;
    p.out = "Buds";
    m->np = p;
    EXPECT_EQ(m->volume(), 0.4);
    EXPECT_EQ(m->outputName(), "Buds");
}

// Goes through the phone's request, the two built-in Mac ids, ids that must not be launched, and a
// package id that may be.
TEST_F(ModelTest, OpenPlayerRaisesOrLaunchesACheckedApp) {
    m->np = itemOf("fold", "Song", true);
    m->openPlayer();
    EXPECT_EQ(sent, (QList<QJsonObject>{{{"e", "openApp"}}}));

    NowPlayingInfo mac = itemOf("mac", "Mine", true);
    mac.app = "Music";
    // The phone item is still there and playing, but the playing Mac item takes over as the shown
    // one.
    m->macNP = mac;
    forget();
    m->openPlayer();
    EXPECT_EQ(fx.starting("raisePlayer") + fx.starting("launchApp"),
              (QStringList{"raisePlayer com.apple.Music false", "launchApp com.apple.Music"}));

    mac.app = "Spotify";
    m->macNP = mac;
    fx.runningPlayers = {"com.spotify.client"};
    forget();
    m->openPlayer();
    // A raised player ends the call, so no launchApp line may follow.
    EXPECT_EQ(fx.calls, QStringList{"raisePlayer com.spotify.client true"});

    // Each id breaks the rule in its own way: a leading dot, a leading dash, a space, a semicolon
    // and a letter outside ASCII. None is in runningPlayers, so each gets as far as the launch
    // check.
    for (const char* bad : {"../evil", "-x", "a b", "app;rm", "caf\u00e9"}) {
        mac.pkg = bad;
        m->macNP = mac;
        forget();
        m->openPlayer();
        EXPECT_TRUE(fx.starting("launchApp").isEmpty()) << bad;
    }
    // A digit, dots, "_" and "-" are all accepted after the first character.
    mac.pkg = "org.example.Player_2-beta";
    m->macNP = mac;
    forget();
    m->openPlayer();
    EXPECT_EQ(fx.starting("launchApp"), QStringList{"launchApp org.example.Player_2-beta"});
}
