// The reader's objects as the Mac item: the item's fields, what is skipped, liveness and artwork.
#include <QBuffer>
#include <QJsonArray>

#include "island/services/mac_media_fixture.h"

using namespace ostrel;

namespace {

// Builds a real PNG of the given size as base64 text, so the artwork tests can recognise a picture
// by its dimensions.
QString pngBase64(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

class ReaderIntake : public MacMediaTest {
protected:
    void SetUp() override {
        MacMediaTest::SetUp();
        desktop.names = {{"com.google.Chrome", "Google Chrome"}, {"org.gnome.Epiphany", "Web"}};
        // The last process has an id beyond the integer range. If the intake passed such a pid on,
        // the out-of-range case below would find "Wrong" instead of an empty name.
        desktop.processes = {{4242, {"org.gnome.Epiphany", "Epiphany"}},
                             {77, {"", "mpv"}},
                             {1000000000000, {"org.example.Wrong", "Wrong"}}};
        media->startReader();
        // Each test therefore begins with a live reader.
        reader->say(R"({"ok":1})");
    }
    void hear(const QJsonObject& d) {
        reader->onObject(d);
        // Work queued by the object is run here, so a test can look at the model straight after
        // hear().
        drainMainQueue();
    }
};

TEST_F(ReaderIntake, NpLinesBecomeTheMacItem) {
    // No test here moves the clock, so now - 10 is a stamp exactly ten seconds old. The first case
    // then expects 30 + 2 * 10 = 50.
    const double now = VirtualTime::startWall;
    struct Case {
        const char* name;
        QJsonObject line;
        QString pkg, app, artist;
        bool playing;
        double pos, dur;
    } cases[] = {
        {"playing runs on from its time stamp at its rate",
         {{"Title", "T"},
          {"Artist", "A"},
          {"bundle", "vlc"},
          {"name", "VLC"},
          {"playing", true},
          {"Timestamp", now - 10},
          {"ElapsedTime", 30},
          {"PlaybackRate", 2},
          {"Duration", 300}},
         "vlc",
         "VLC",
         "A",
         true,
         50,
         300},
        {"paused before the start reads 0",
         {{"Title", "T"},
          {"Artist", "A"},
          {"bundle", "vlc"},
          {"name", "VLC"},
          {"playing", false},
          {"Timestamp", now - 10},
          {"ElapsedTime", -1}},
         "vlc",
         "VLC",
         "A",
         false,
         0,
         0},
        {"no playing flag and a rate of 0 is paused",
         {{"Title", "T"}, {"bundle", "vlc"}, {"name", "VLC"}, {"PlaybackRate", 0}, {"ElapsedTime", 7}},
         "vlc",
         "VLC",
         "",
         false,
         7,
         0},
        {"no playing flag and a rate of 1 plays",
         {{"Title", "T"}, {"bundle", "vlc"}, {"name", "VLC"}, {"PlaybackRate", 1}, {"ElapsedTime", 7}},
         "vlc",
         "VLC",
         "",
         true,
         7,
         0},
        {"the album stands in for a missing artist",
         {{"Title", "T"}, {"Album", "Roads"}, {"bundle", "vlc"}, {"name", "VLC"}},
         "vlc",
         "VLC",
         "Roads",
         false,
         0,
         0},
        {"the parent names the application",
         {{"Title", "T"}, {"bundle", "vlc.instance5"}, {"parent", "vlc"}, {"name", "VLC"}},
         "vlc",
         "VLC",
         "",
         false,
         0,
         0},
        {"a renderer's suffix goes and the entry names it",
         {{"Title", "T"}, {"bundle", "com.google.Chrome.helper.Renderer"}},
         "com.google.Chrome",
         "Google Chrome",
         "",
         false,
         0,
         0},
        {"a web engine with a process becomes the process's application",
         {{"Title", "T"}, {"bundle", "com.apple.WebKit.GPU"}, {"pid", 4242}},
         "org.gnome.Epiphany",
         "Web",
         "",
         false,
         0,
         0},
        {"without any name the last part of the id",
         {{"Title", "T"}, {"bundle", "org.example.Player"}},
         "org.example.Player",
         "Player",
         "",
         false,
         0,
         0},
        {"the process names an unnamed client", {{"Title", "T"}, {"pid", 77}}, "", "mpv", "", false, 0, 0},
        {"a process id out of range reads as none", {{"Title", "T"}, {"pid", 1e12}}, "", "", "", false, 0, 0},
        {"values of the wrong type read as empty or 0",
         {{"Title", "T"},
          {"Artist", 5},
          {"bundle", "vlc"},
          {"name", "VLC"},
          {"Duration", "long"},
          {"playing", "yes"},
          {"PlaybackRate", "2"},
          {"ElapsedTime", QJsonArray{1}}},
         "vlc",
         "VLC",
         "",
         false,
         0,
         0},
    };
    // The cases share one MacMedia, so its remembered key and artwork id carry over from one to
    // the next; only the published item is cleared between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject line = c.line;
        // The table leaves out the kind, which is added to a copy because the case is const.
        line["e"] = "np";
        hear(line);
        ASSERT_TRUE(m->macNP);
        EXPECT_EQ(m->macNP->title, "T");
        EXPECT_EQ(m->macNP->source, "mac");
        EXPECT_EQ(m->macNP->pkg, c.pkg);
        EXPECT_EQ(m->macNP->app, c.app);
        EXPECT_EQ(m->macNP->artist, c.artist);
        EXPECT_EQ(m->macNP->playing, c.playing);
        // The position is the result of arithmetic on wall times, so it is compared with a small
        // tolerance; the duration is passed through unchanged and must match exactly.
        EXPECT_DOUBLE_EQ(m->macNP->pos, c.pos);
        EXPECT_EQ(m->macNP->dur, c.dur);
        // Without this, a line that published nothing would leave the previous case's item for
        // ASSERT_TRUE to find.
        m->macNP = std::nullopt;
    }
}

// Three separate grounds for skipping are covered: no title, the mirrored bundle id, and the
// mirrored album prefix, which counts even under another application's bundle.
TEST_F(ReaderIntake, EmptyAndMirroredEntriesNeverBecomeTheItemAndThePlayersDecide) {
    const QJsonObject skipped[] = {
        {{"e", "np"}},
        {{"e", "np"}, {"Title", "Night Drive"}, {"bundle", "ostrelnowplaying"}},
        {{"e", "np"},
         {"Title", "Night Drive"},
         {"Album", "On your Fold \u00b7 Night Drive"},
         {"bundle", "vlc"}},
    };
    for (const QJsonObject& line : skipped) {
        // A real item is put up before each skipped line, so the check proves that the line
        // removes an item and not merely that it adds none.
        hear({{"e", "np"}, {"Title", "Mine"}, {"bundle", "vlc"}, {"name", "VLC"}});
        ASSERT_TRUE(m->macNP);
        hear(line);
        EXPECT_FALSE(m->macNP) << QJsonDocument(line).toJson().toStdString();
    }
    // With a player running, it takes the place at once.
    players->owned = {spotifyBus};
    // The player is only paused, yet it takes over: the skipped line polls the players itself, and
    // the test does not advance the clock to get there.
    players->reports[spotifyBus] = report("Paused", "Theirs");
    hear(skipped[1]);
    ASSERT_TRUE(m->macNP);
    EXPECT_EQ(m->macNP->app, "Spotify");
}

// Liveness is seen from outside, by whether a command for the shown application reaches the
// reader.
TEST_F(ReaderIntake, OnlyAnOkOfOneMakesTheReaderLive) {
    // Puts up the VLC item that the commands below are addressed to.
    hear({{"e", "np"}, {"Title", "Mine"}, {"bundle", "vlc"}, {"name", "VLC"}});
    struct Case {
        const char* line;
        bool live;
    } cases[] = {{R"({"ok":0,"why":"no symbols"})", false},
                 {R"({"ok":true})", true},
                 {R"({"ok":"1"})", false},
                 {R"({"ok":1.5})", true},
                 {R"({"ok":2})", false},
                 {R"({"ok":1})", true}};
    // The expected values alternate, starting from the live state left by SetUp. Every line must
    // therefore flip the state, and one that was ignored would fail its check.
    for (const Case& c : cases) {
        reader->say(c.line);
        // Cleared after the line is heard, so that only what control() sends is counted.
        reader->sent.clear();
        media->control("next", "VLC");
        EXPECT_EQ(!reader->sent.isEmpty(), c.live) << c.line;
    }
}

// Follows one cover through its life: stored unseen, shown once named, replaced in place, kept
// through bad data, and dropped with the next item.
TEST_F(ReaderIntake, ArtworkShowsWithTheNpLineThatNamesIt) {
    const QJsonObject song{{"e", "np"}, {"Title", "Mine"}, {"bundle", "vlc"}, {"name", "VLC"}};
    QJsonObject named = song;
    named["artId"] = "a1";
    hear(song);
    hear({{"e", "art"}, {"id", "a1"}, {"mime", "image/png"}, {"b64", pngBase64(30, 20)}});
    // The song on show named no artwork id, so the picture is stored but matches nothing yet.
    EXPECT_FALSE(m->art) << "the art line alone does not change the shown artwork";
    // Title, application and artist are as before, so the item counts as the same one; the cover
    // appears because the image is new, not because the item changed.
    hear(named);
    ASSERT_TRUE(m->art);
    EXPECT_EQ(m->art->size(), QSize(30, 20));

    // A new cover for the item already shown replaces it as it arrives.
    hear({{"e", "art"}, {"id", "a1"}, {"b64", pngBase64(40, 40)}});
    // No np line was needed this time, because the shown item already names a1.
    EXPECT_EQ(m->art->size(), QSize(40, 40));
    // Anything that is not a bounded picture is ignored.
    for (const QString& b64 : {QStringLiteral("not base64!"),
                               QString::fromLatin1(QByteArray("GIF8").toBase64()), pngBase64(4097, 1)})
        hear({{"e", "art"}, {"id", "a1"}, {"b64", b64}});
    // The three rejected inputs are text that is not base64, valid base64 holding only four bytes
    // of a GIF header, and a genuine PNG that is 4097 pixels wide. None of them may replace or
    // clear the stored cover.
    EXPECT_EQ(m->art->size(), QSize(40, 40));
    // The new title changes the item's key, and the line names no artwork, so the old cover must
    // not stay beside it.
    QJsonObject next = song;
    next["Title"] = "Next";
    hear(next);
    EXPECT_FALSE(m->art) << "another item without artwork shows none";
}

TEST_F(ReaderIntake, ShowingNothingClearsTheItemAndItsArtwork) {
    hear({{"e", "np"}, {"Title", "Mine"}, {"bundle", "vlc"}, {"name", "VLC"}, {"playing", true}});
    // Publishing a playing item stamps the current wall time, and the clock has not moved since.
    EXPECT_EQ(m->lastPlayed.get(), now());
    m->art = QImage(4, 4, QImage::Format_RGB32);
    // Calls show() directly with artwork but no item, a pairing that heardItem never passes. The
    // item's key has changed to empty, so the picture is stored for a moment and then removed by
    // the last step of show().
    media->show(std::nullopt, QImage(4, 4, QImage::Format_RGB32), true);
    EXPECT_FALSE(m->macNP);
    EXPECT_FALSE(m->art);
}

}  // namespace
