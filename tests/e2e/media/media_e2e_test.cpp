// End to end: perl loads the built reader library, which reads fake media players on a private session bus.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "fake_player.h"
#include "private_bus.h"
#include "program.h"
#include "tools.h"

using namespace e2e;

namespace {

// The island's reader script, three lines as it writes them.
const std::string kScript =
    "use DynaLoader; my $h = DynaLoader::dl_load_file($ARGV[0], 0) or die DynaLoader::dl_error();\n"
    "my $s = DynaLoader::dl_find_symbol($h, \"pn_media_run\") or die \"no pn_media_run\";\n"
    "DynaLoader::dl_install_xsub(\"main::run\", $s); run();";

// The fake's log line for one read of all the player's properties. Tests count it to know that the
// reader has looked at the player, even when it writes nothing.
const std::string kGetPlayer = "call GetAll org.mpris.MediaPlayer2.Player";

// Seconds since 1970 with milliseconds, the same scale as the reader's "Timestamp", so the two can
// be compared directly.
double wallSeconds() {
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000;
}

// No line, whether from a timeout or the end of output, becomes an empty object, so the checks
// that follow fail plainly and nothing is dereferenced.
QJsonObject parse(const std::optional<std::string>& line) {
    if (!line) return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
}

// The line as written, with its position anchor taken out to be checked on its own.
std::string withoutClock(QJsonObject line) {
    // Works on its own copy, so the caller can still check the two values taken out here.
    line.remove("ElapsedTime");
    line.remove("Timestamp");
    // Qt writes object keys in sorted order, capitals first, which is why the expected texts run
    // from "Album" to "Title" and then from "artId" to "playing".
    return QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString();
}

class MediaReaderE2E : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_TOOL("dbus-daemon");
        REQUIRE_TOOL("/usr/bin/perl");
        REQUIRE_TOOL("/usr/bin/python3");
#ifdef OSTREL_ASAN_RUNTIME
        // Skipping in SetUp also keeps the test body from running, and no bus is started.
        if (!std::filesystem::exists(OSTREL_ASAN_RUNTIME))
            GTEST_SKIP() << "perl cannot load the sanitized library without the ASan runtime "
                         << OSTREL_ASAN_RUNTIME;
#endif
        bus_ = std::make_unique<PrivateBus>();
        // A fatal failure here stops the test before its body, which uses the bus without checking
        // it again.
        ASSERT_TRUE(bus_->ok());
    }

    // Perl itself is not built with ASan, so the runtime has to be loaded ahead of the sanitized
    // library. The preload goes into the reader's environment alone; the fake players get the bus
    // environment unchanged.
    static std::map<std::string, std::string> readerEnv(std::map<std::string, std::string> env) {
#ifdef OSTREL_ASAN_RUNTIME
        env["LD_PRELOAD"] = OSTREL_ASAN_RUNTIME;
#endif
        return env;
    }

    std::unique_ptr<Program> startReader(std::map<std::string, std::string> env) {
        // With -e the script is the program text, so the library's path becomes $ARGV[0], the one
        // the script loads.
        return std::make_unique<Program>("/usr/bin/perl",
                                         Program::Options{.args = {"-e", kScript, binPath("ostrelmedia.so")},
                                                          .env = readerEnv(std::move(env))});
    }
    std::unique_ptr<Program> startReader() {
        return startReader(bus_->env());
    }

    std::unique_ptr<FakePlayer> startPlayer(const std::string& name, const std::string& state) {
        auto player = std::make_unique<FakePlayer>(*bus_, name, state);
        // Waits until the player says it is ready, so a reader started afterwards can find it at
        // its first look.
        EXPECT_TRUE(player->ready());
        return player;
    }

    // GoogleTest builds a new fixture for each test, so no player is left over from the one
    // before. The readers and players are locals of the test body and are gone before the bus is.
    std::unique_ptr<PrivateBus> bus_;
};

// The length is in microseconds, reported as 215.5 s, and the two artists are reported as "Ana,
// Bo". One test adds to this text by finding its closing "}}", so the metadata has to stay the
// last member.
const std::string kSong =
    R"({"status":"Playing","position":12,"metadata":{"trackid":"/org/ostrel/track/1","title":"Night Drive",)"
    R"("artist":["Ana","Bo"],"album":"Roads","length":215500000}})";

}  // namespace

// Stands outside the fixture because it must run without a bus; that is why the sanitizer setup is
// repeated in its body.
TEST(MediaReaderNoBus, SaysNoMediaRemoteAndExitsWithTwo) {
    REQUIRE_TOOL("/usr/bin/perl");
    std::map<std::string, std::string> env{
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ostrel-no-bus"}, {"DISPLAY", ""}};
#ifdef OSTREL_ASAN_RUNTIME
    if (!std::filesystem::exists(OSTREL_ASAN_RUNTIME))
        GTEST_SKIP() << "perl cannot load the sanitized library without the ASan runtime "
                     << OSTREL_ASAN_RUNTIME;
    env["LD_PRELOAD"] = OSTREL_ASAN_RUNTIME;
#endif
    Program reader("/usr/bin/perl", {.args = {"-e", kScript, binPath("ostrelmedia.so")}, .env = env});
    EXPECT_EQ(reader.readLine(), R"({"ok":0,"why":"no MediaRemote"})");
    // The refusal is the one line written; after it the output ends and the status is 2, the same
    // pair the fake reader plays to the island.
    EXPECT_EQ(reader.readLine(), std::nullopt);
    EXPECT_EQ(reader.wait(), 2) << reader.errors();
}

TEST_F(MediaReaderE2E, NothingPlayingWritesOneEmptyLineUntilAskedAgain) {
    auto reader = startReader();
    EXPECT_EQ(reader->readLine(), R"({"ok":1})") << reader->errors();
    EXPECT_EQ(reader->readLine(), R"({"e":"np"})");
    // Each word refreshes 250 ms later, but only "refresh" makes the same line come again, once.
    for (const char* word : {"stop", "play", "seek 3", "refresh"}) reader->writeLine(word);
    EXPECT_EQ(reader->readLine(), R"({"e":"np"})");
    reader->closeInput();
    // If another of the words had also brought the empty line back, that copy would be read here
    // instead of the end.
    EXPECT_EQ(reader->readLine(), std::nullopt);
    EXPECT_EQ(reader->wait(), 0) << reader->errors();
}

TEST_F(MediaReaderE2E, ReportsTheArtworkThenThePlayerAndNothingWhilePlayingSteadily) {
    QTemporaryDir dir;
    // The PNG signature followed by 300 filler bytes is no complete picture. The reader is
    // expected to pass the bytes on unchanged and to name the type as image/png.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\x42');
    const std::string pngPath = dir.filePath("cover.png").toStdString();
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the player names it.
    std::ofstream(pngPath, std::ios::binary).write(png.constData(), png.size());
    const std::string artUrl = QUrl::fromLocalFile(QString::fromStdString(pngPath)).toString().toStdString();
    std::string song = kSong;
    // The last "}}" closes the metadata and then the whole object, so inserting in front of it
    // puts the address inside the metadata.
    song.insert(song.rfind("}}"), R"(,"artUrl":")" + artUrl + "\"");
    // The part after the dot is an instance mark: the reader must report the bundle as "fake".
    auto player = startPlayer("fake.instance42", song);

    // Together with the time taken after the item's line this brackets the moment of reading,
    // which the test cannot know exactly.
    const double before = wallSeconds();
    auto reader = startReader();
    EXPECT_EQ(reader->readLine(), R"({"ok":1})") << reader->errors();

    const QJsonObject art = parse(reader->readLine());
    const QString id = art.value("id").toString();
    EXPECT_FALSE(id.isEmpty());
    // The id is the reader's own choice, so it is just required to be there and is then put into
    // the expected text.
    EXPECT_EQ(QJsonDocument(art).toJson(QJsonDocument::Compact).toStdString(),
              R"({"b64":")" + png.toBase64().toStdString() + R"(","e":"art","id":")" + id.toStdString() +
                  R"(","mime":"image/png"})");

    const QJsonObject np = parse(reader->readLine());
    const double after = wallSeconds();
    EXPECT_EQ(withoutClock(np),
              R"({"Album":"Roads","Artist":"Ana, Bo","Duration":215.5,"PlaybackRate":1,)"
              R"("Title":"Night Drive","artId":")" +
                  id.toStdString() +
                  R"(","bundle":"fake","e":"np","name":"Fake Player","parent":"fake-player",)"
                  R"("pid":)" +
                  std::to_string(player->pid()) + R"(,"playing":true})");
    const double ts = np.value("Timestamp").toDouble();
    EXPECT_GE(ts, before - 1);
    EXPECT_LE(ts, after + 1);
    EXPECT_GE(np.value("ElapsedTime").toDouble(), 12);
    // The song plays on while the reader starts: if 2 s pass between the two clock readings,
    // anything from 12 to 15 s is right.
    EXPECT_LE(np.value("ElapsedTime").toDouble(), 12 + (after - before) + 1);

    // Two refreshes read the player while it plays on; neither writes a line.
    ASSERT_TRUE(player->waitFor(kGetPlayer, 2));  // when the player was found, and the first refresh
    reader->writeLine("stop");
    reader->writeLine("previous");
    // Both refreshes must have read the old track before it changes; otherwise one of them could
    // pick up the new track and their silence would prove nothing.
    ASSERT_TRUE(player->waitFor(kGetPlayer, 2));
    // So the next line is the next track's, with the same artwork and no art line.
    std::string next = song;
    next.replace(next.find("Night Drive"), 11, "Second Song");
    next.replace(next.find("track/1"), 7, "track/2");
    // The text from "metadata" on already ends with both closing braces, so one opening brace
    // makes it a whole object. Status and position are not in it.
    player->set("{" + next.substr(next.find(R"("metadata")")));
    const QJsonObject second = parse(reader->readLine());
    // Had the unchanged cover been sent again, this line would be "art" and not "np".
    EXPECT_EQ(second.value("e"), "np");
    EXPECT_EQ(second.value("Title"), "Second Song");
    EXPECT_EQ(second.value("artId").toString(), id);

    reader->closeInput();
    EXPECT_EQ(reader->readLine(), std::nullopt);
    EXPECT_EQ(reader->wait(), 0) << reader->errors();
}

TEST_F(MediaReaderE2E, CommandsReachThePlayerAndItsNewStateIsReported) {
    auto player = startPlayer("fake", kSong);
    auto reader = startReader();
    EXPECT_EQ(reader->readLine(), R"({"ok":1})") << reader->errors();
    EXPECT_EQ(parse(reader->readLine()).value("playing"), true);

    reader->writeLine("pause");
    QJsonObject paused = parse(reader->readLine());
    EXPECT_EQ(paused.value("playing"), false);
    EXPECT_EQ(paused.value("PlaybackRate"), 0);

    reader->writeLine("seek 75.5");
    QJsonObject sought = parse(reader->readLine());
    // Exact equality is possible because the player is paused: the position does not move between
    // the seek and the report.
    EXPECT_EQ(sought.value("ElapsedTime"), 75.5);
    EXPECT_EQ(sought.value("playing"), false);

    reader->writeLine("toggle");
    EXPECT_EQ(parse(reader->readLine()).value("playing"), true);

    for (const char* line : {"next", "prev", "seek", "stop", "previous", "seek later", "play"})
        reader->writeLine(line);
    // The first three calls come from the steps above. Of the seven words just sent four reach the
    // player; a seek without a usable number goes to 0 at most once, and "Play" as the seventh
    // call shows that nothing else slipped in between.
    EXPECT_EQ(player->transportCalls(7),
              (std::vector<std::string>{"call Pause", "call SetPosition /org/ostrel/track/1 75500000",
                                        "call PlayPause", "call Next", "call Previous",
                                        "call SetPosition /org/ostrel/track/1 0", "call Play"}));
    // End of input ends the reader at once, even with a refresh still to come.
    reader->closeInput();
    EXPECT_EQ(reader->wait(), 0) << reader->errors();
}

TEST_F(MediaReaderE2E, ShowsThePlayerThatStartedPlayingLast) {
    auto first = startPlayer("first", kSong);
    auto reader = startReader();
    EXPECT_EQ(reader->readLine(), R"({"ok":1})") << reader->errors();
    EXPECT_EQ(parse(reader->readLine()).value("bundle"), "first");

    // A paused player that comes does not take over; once it starts playing it does.
    auto second = startPlayer("second.instance7", R"({"status":"Paused","metadata":{"title":"Other"}})");
    // Makes sure the reader has seen the second player while it was paused. Were it to take over
    // already, its line would be read below with "playing" false.
    ASSERT_TRUE(second->waitFor(kGetPlayer));
    second->set(R"({"status":"Playing"})");
    QJsonObject shown = parse(reader->readLine());
    EXPECT_EQ(shown.value("bundle"), "second");
    EXPECT_EQ(shown.value("Title"), "Other");
    EXPECT_EQ(shown.value("playing"), true);

    // When it goes, the one still playing is shown again.
    second->quit();
    // No command asks for this line; the reader has to notice by itself that the player has left
    // the bus.
    shown = parse(reader->readLine());
    EXPECT_EQ(shown.value("bundle"), "first");
    EXPECT_EQ(shown.value("Title"), "Night Drive");

    reader->closeInput();
    EXPECT_EQ(reader->wait(), 0) << reader->errors();
}
