// The media service's reader restarts, its fallback to the players and its command paths.
#include "island/services/mac_media.h"

#include <QFile>
#include <QTemporaryDir>

#include "island/core/log_fixture.h"
#include "island/services/mac_media_fixture.h"

using namespace ostrel;

namespace {

class MacMediaRun : public MacMediaTest {
protected:
    // The log's messages without their time stamps.
    QStringList logLines() {
        QStringList messages;
        for (const QString& line : log.lines()) messages << line.section(' ', 3);
        return messages;
    }
    LogFolder log;
};

TEST_F(MacMediaRun, AReaderThatNeverGoesLiveStartsFiveTimesThenNever) {
    media->start();
    for (int second = 0; second < 90; ++second) {
        if (reader->running) {
            reader->say(R"({"ok":0,"why":"no symbols"})");
            reader->end(2);
        }
        advance(1);
    }
    EXPECT_EQ(reader->startedAt, (QList<double>{0, 2, 6, 14, 30}));
    EXPECT_EQ(logLines().filter("reader ended"),
              (QStringList{"media: reader ended (2), try 1", "media: reader ended (2), try 2",
                           "media: reader ended (2), try 3", "media: reader ended (2), try 4",
                           "media: reader ended (2), try 5"}));
}

TEST_F(MacMediaRun, ALiveReaderThatEndsRestartsAfterTwoSecondsAndThePlayersAnswerAtOnce) {
    players->owned = {spotifyBus};
    players->reports[spotifyBus] = report("Playing", "From Spotify");
    media->start();
    reader->say(R"({"ok":1})");
    reader->say(R"({"e":"np","Title":"From the reader","bundle":"vlc","name":"VLC","playing":true})");
    advance(0);
    ASSERT_TRUE(m->macNP);
    EXPECT_EQ(m->macNP->title, "From the reader");
    players->asked.clear();
    advance(3);
    EXPECT_TRUE(players->asked.isEmpty()) << "the players are not asked while the reader serves";

    reader->end(0);
    advance(0);
    EXPECT_EQ(m->macNP->title, "From Spotify");
    advance(1.9);
    EXPECT_EQ(reader->startedAt.size(), 1);
    advance(0.1);
    EXPECT_EQ(reader->startedAt.size(), 2);
    EXPECT_TRUE(logLines().contains("media: reader ended (0), try 1"));
}

TEST_F(MacMediaRun, AMissingOrFailingReaderSaysSoOnceAndIsNotRetried) {
    reader->results = {ReaderProcess::Start::missing};
    media->start();
    reader->results = {ReaderProcess::Start::failed};
    media->startReader();
    advance(60);
    EXPECT_TRUE(reader->startedAt.isEmpty());
    EXPECT_EQ(logLines(),
              (QStringList{"media: no reader (ostrelmedia.so or perl missing), player fallback only",
                           "media: perl didn't start: Exec format error"}));
}

TEST_F(MacMediaTest, TheFallbackShowsTheBestAnsweringPlayer) {
    const std::optional<QString> none;
    struct Case {
        const char* name;
        std::optional<QString> spotify, rhythmbox;  // the status each answers; none: silent
        QSet<QString> owned;
        std::optional<QString> shown;  // the title shown
    } cases[] = {
        {"Spotify paused, Rhythmbox playing", "Paused", "Playing", {spotifyBus, rhythmboxBus}, "R"},
        {"both paused: the first asked", "Paused", "Paused", {spotifyBus, rhythmboxBus}, "S"},
        {"both playing: the first asked", "Playing", "Playing", {spotifyBus, rhythmboxBus}, "S"},
        {"a stopped player is skipped", "Stopped", "Paused", {spotifyBus, rhythmboxBus}, "R"},
        {"a silent player is skipped", none, "Paused", {spotifyBus, rhythmboxBus}, "R"},
        {"a player that is not running is not asked", "Playing", "Paused", {rhythmboxBus}, "R"},
        {"both stopped", "Stopped", "Stopped", {spotifyBus, rhythmboxBus}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->macNP = std::nullopt;
        players->reports.clear();
        if (c.spotify) players->reports[spotifyBus] = report(*c.spotify, "S");
        if (c.rhythmbox) players->reports[rhythmboxBus] = report(*c.rhythmbox, "R");
        players->owned = c.owned;
        players->asked.clear();
        media->poll();
        advance(0);
        for (const QString& name : players->asked) EXPECT_TRUE(c.owned.contains(name)) << name.toStdString();
        if (!c.shown) {
            EXPECT_FALSE(m->macNP);
            continue;
        }
        ASSERT_TRUE(m->macNP);
        EXPECT_EQ(m->macNP->title, *c.shown);
        const bool spotify = *c.shown == "S";
        EXPECT_EQ(m->macNP->app, spotify ? "Spotify" : "Rhythmbox");
        EXPECT_EQ(m->macNP->pkg, spotify ? "spotify" : "org.gnome.Rhythmbox3");
        EXPECT_EQ(m->macNP->source, "mac");
        EXPECT_EQ(m->macNP->pos, 12);
        EXPECT_EQ(m->macNP->dur, 200);
    }
}

TEST_F(MacMediaTest, TheFallbackClearsAnItemNoPlayerHasAnyMore) {
    players->owned = {spotifyBus, rhythmboxBus};
    players->reports[spotifyBus] = report("Paused", "S");
    media->poll();
    advance(0);
    ASSERT_TRUE(m->macNP);
    m->art = QImage(8, 8, QImage::Format_RGB32);

    players->reports[spotifyBus] = report("Stopped", "S");
    players->reports[rhythmboxBus] = report("Stopped", "R");
    media->poll();
    advance(0);
    EXPECT_FALSE(m->macNP);
    EXPECT_FALSE(m->art);

    // Gone altogether: cleared as well, and with nothing shown nothing is stored at all.
    players->owned.clear();
    m->macNP = itemOf("mac", "Left over", true);
    media->poll();
    advance(0);
    EXPECT_FALSE(m->macNP);
    forget();
    media->poll();
    advance(0);
    EXPECT_TRUE(fx.calls.isEmpty());
}

TEST_F(MacMediaTest, FallbackArtworkIsReadOncePerItemAndOnlyFromLocalAddresses) {
    QTemporaryDir dir;
    const QString cover = dir.filePath("cover.png");
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(cover));
    players->owned = {spotifyBus};
    PlayerReport r = report("Playing", "S");
    r.artUrl = QUrl::fromLocalFile(cover).toString();
    players->reports[spotifyBus] = r;
    media->poll();
    advance(0);
    ASSERT_TRUE(m->art);
    EXPECT_EQ(m->art->size(), QSize(40, 30));

    // The same item keeps its artwork without reading it again.
    QFile::remove(cover);
    media->poll();
    advance(0);
    ASSERT_TRUE(m->art);

    r.title = "Next song";
    r.artUrl = "https://example.com/cover.png";
    players->reports[spotifyBus] = r;
    media->poll();
    advance(0);
    EXPECT_EQ(m->macNP->title, "Next song");
    EXPECT_FALSE(m->art);
}

TEST_F(MacMediaTest, CommandsGoToTheServingReaderOrToTheFallbackPlayer) {
    const QString longWord(33, 'a');
    struct Case {
        QString op;
        QByteArray toReader;  // "" nothing
        QString toPlayer;     // "" nothing
    } cases[] = {
        {"toggle", "toggle", "PlayPause"},
        {"next", "next", "Next"},
        {"play", "play", "Play"},
        {"pause", "pause", "Pause"},
        {"prev", "prev", "Previous"},
        {"previous", "prev", "Previous"},
        {"stop", "stop", ""},
        {"next\nquit", "", ""},
        {"skip it", "", ""},
        {longWord, "", ""},
        {QString(32, 'a'), QByteArray(32, 'a'), ""},
        {"", "", ""},
        {QString::fromUtf8("pl\u00e4y"), "", ""},
    };
    serveFromReader();
    for (const Case& c : cases) {
        reader->sent.clear();
        media->control(c.op, "VLC");
        EXPECT_EQ(reader->sent, c.toReader.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{c.toReader})
            << c.op.toStdString();
    }

    reader->end(0);  // no live reader: only the players the fallback knows get commands
    players->owned = {spotifyBus};
    for (const Case& c : cases) {
        players->calls.clear();
        media->control(c.op, "VLC");
        media->control(c.op, "Spotify");
        EXPECT_EQ(players->calls,
                  c.toPlayer.isEmpty() ? QStringList() : QStringList{spotifyBus + " " + c.toPlayer})
            << c.op.toStdString();
    }
}

TEST_F(MacMediaTest, SeeksGoToTheServingReaderOrToAFallbackPlayerAndAPollFollows) {
    serveFromReader();
    for (double seconds : {-3.0, 12.0, 75.5}) media->seek(seconds, "VLC");
    EXPECT_EQ(reader->sent, (QList<QByteArray>{"seek 0.0", "seek 12.0", "seek 75.5"}));

    reader->end(0);
    advance(0);
    players->owned = {spotifyBus};
    players->reports[spotifyBus] = report("Playing", "S");
    media->seek(42, "VLC");  // another app's item is never moved by the fallback
    media->seek(-3, "Spotify");
    media->seek(42, "Spotify");
    EXPECT_EQ(players->calls, (QStringList{spotifyBus + " SetPosition 0", spotifyBus + " SetPosition 42"}));
    drainMainQueue();  // the players answered: the polls are due from now
    players->asked.clear();
    advance(0.29);
    EXPECT_TRUE(players->asked.isEmpty());
    advance(0.01);
    EXPECT_FALSE(players->asked.isEmpty());

    players->asked.clear();
    media->control("next", "Spotify");
    drainMainQueue();
    advance(0.24);
    EXPECT_TRUE(players->asked.isEmpty());
    advance(0.01);
    EXPECT_FALSE(players->asked.isEmpty());
}

}  // namespace
