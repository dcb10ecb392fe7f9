// ostrelnowplaying run over its standard streams, with a desktop-controls client on a private session bus.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "private_bus.h"
#include "program.h"
#include "tools.h"

using namespace e2e;

namespace {

// The tests run this script in three ways: "await" with a status, "call" with a method, and
// "watch". The path is joined at compile time, so OSTREL_SOURCE_DIR must expand to a string
// literal.
const std::string kClient = OSTREL_SOURCE_DIR "/tests/e2e/nowplaying/mpris_client.py";

// The do/while (0) shell makes both checks a single statement that takes a semicolon.
#define REQUIRE_BUS_TOOLS()               \
    do {                                  \
        REQUIRE_TOOL("dbus-daemon");      \
        REQUIRE_TOOL("/usr/bin/python3"); \
    } while (0)

// Callers declare the bus before the publisher, so the Program is destroyed first and the bus
// outlives it.
Program startPublisher(const PrivateBus& bus) {
    return Program(binPath("ostrelnowplaying"), {.env = bus.env()});
}

// Runs the client to its end and gives its one JSON line.
QJsonValue askClient(const PrivateBus& bus, std::vector<std::string> args) {
    // These go in front of the caller's words: {"await", "Playing"} becomes -u, the script, await,
    // Playing. With -u Python does not buffer its output, so a line arrives as soon as it is
    // printed.
    args.insert(args.begin(), {"-u", kClient});
    Program client("/usr/bin/python3", {.args = args, .env = bus.env()});
    std::optional<std::string> line = client.readLine(30s);
    int status = client.wait(30s);
    // A non-fatal check, because the ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(status, 0) << client.errors();
    if (!line) return {};
    // The line may be a bare JSON string such as "ok". The brackets make it an array, which
    // QJsonDocument takes at top level. Unreadable JSON gives an empty array, hence an undefined
    // value.
    return QJsonDocument::fromJson(QByteArray::fromStdString("[" + *line + "]")).array().at(0);
}

// A failed client gives an empty object here, so the callers' field checks fail instead of
// crashing.
QJsonObject awaitStatus(const PrivateBus& bus, const std::string& status) {
    return askClient(bus, {"await", status}).toObject();
}

TEST(NowPlaying, SetShowsTheItemAndClearRemovesIt) {
    REQUIRE_BUS_TOOLS();
    PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    Program publisher = startPublisher(bus);

    // The fields are title, artist, album, playing flag, length and position, the last two in
    // seconds. The byte \xff is not valid UTF-8 and must come out as U+FFFD; the trailing \r must
    // not spoil the position.
    ASSERT_TRUE(publisher.writeLine("set\tSong \xff\tBand\tRecord\t1\t200\t10\r"));
    QJsonObject player = awaitStatus(bus, "Playing");
    QJsonObject metadata = player["Metadata"].toObject();
    EXPECT_EQ(metadata["xesam:title"].toString(), QString::fromUtf8("Song \uFFFD"));
    EXPECT_EQ(metadata["xesam:artist"].toArray(), QJsonArray{"Band"});
    EXPECT_EQ(metadata["xesam:album"].toString(), QString::fromUtf8("On your Fold · Record"));
    // MPRIS counts in microseconds, so 200 seconds become 200e6.
    EXPECT_EQ(metadata["mpris:length"].toDouble(), 200e6);
    EXPECT_TRUE(metadata["mpris:trackid"].toString().startsWith("/org/ostrel/nowplaying/track/"));
    // Playback may have run on from 10 seconds before the client asks, so the position is checked
    // as a range that ends at the length.
    EXPECT_GE(player["Position"].toDouble(), 10e6);
    EXPECT_LE(player["Position"].toDouble(), 200e6);
    EXPECT_EQ(player["Rate"].toDouble(), 1.0);
    // The default of true makes a missing CanSeek fail the check.
    EXPECT_EQ(player["CanSeek"].toBool(true), false);
    EXPECT_EQ(player["Identity"].toString(), "ostrelnowplaying");
    EXPECT_EQ(player["DesktopEntry"].toString(), "ostrelnowplaying");

    // Ignored lines in between leave the item as it was.
    ASSERT_TRUE(publisher.writeLine("set\tOther\tBand\tRecord"));
    ASSERT_TRUE(publisher.writeLine(""));
    // Three edge cases in one line: an empty album leaves the bare prefix, flag 0 means paused,
    // and length 0 leaves out mpris:length.
    ASSERT_TRUE(publisher.writeLine("set\tSong\tBand\t\t0\t0\t10"));
    player = awaitStatus(bus, "Paused");
    metadata = player["Metadata"].toObject();
    EXPECT_EQ(metadata["xesam:title"].toString(), "Song");
    EXPECT_EQ(metadata["xesam:album"].toString(), QString::fromUtf8("On your Fold · "));
    EXPECT_FALSE(metadata.contains("mpris:length"));
    EXPECT_EQ(player["Rate"].toDouble(), 1.0);

    ASSERT_TRUE(publisher.writeLine("clear"));
    player = awaitStatus(bus, "Stopped");
    EXPECT_TRUE(player["Metadata"].toObject().isEmpty());

    publisher.closeInput();
    // No remote command was called, so the output must end without a single word.
    EXPECT_EQ(publisher.readLine(), std::nullopt);
    EXPECT_EQ(publisher.wait(), 0);
}

TEST(NowPlaying, EveryChangeIsAnnounced) {
    REQUIRE_BUS_TOOLS();
    PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    Program publisher = startPublisher(bus);
    Program watcher("/usr/bin/python3", {.args = {"-u", kClient, "watch"}, .env = bus.env()});
    // The watcher has to be listening before the first set, or that announcement could be missed.
    // The quotes belong to the expected text, as the client prints JSON.
    ASSERT_EQ(watcher.readLine(30s), "\"ready\"") << watcher.errors();

    // Reads announcements until every named property was seen; gives the last value of each.
    auto collect = [&watcher](std::vector<QString> names) {
        QJsonObject seen;
        // The names may be spread over several signals. The list is the lambda's own copy and
        // shrinks as they turn up.
        while (!names.empty()) {
            std::optional<std::string> line = watcher.readLine(30s);
            if (!line) {
                ADD_FAILURE() << "announcements ended; still missing " << names.front().toStdString();
                break;
            }
            QJsonObject signal = QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
            EXPECT_EQ(signal["interface"].toString(), "org.mpris.MediaPlayer2.Player");
            QJsonObject changed = signal["changed"].toObject();
            for (auto it = changed.begin(); it != changed.end(); ++it) {
                // Properties nobody asked for are kept too, and a later signal overwrites an
                // earlier value.
                seen[it.key()] = it.value();
                std::erase(names, it.key());
            }
        }
        return seen;
    };

    ASSERT_TRUE(publisher.writeLine("set\tSong\tBand\tRecord\t1\t200\t10"));
    QJsonObject seen = collect({"Metadata", "PlaybackStatus"});
    EXPECT_EQ(seen["Metadata"].toObject()["xesam:title"].toString(), "Song");
    EXPECT_EQ(seen["PlaybackStatus"].toString(), "Playing");

    ASSERT_TRUE(publisher.writeLine("set\tNext song\tBand\tRecord\t1\t180\t0"));
    // The status stays Playing across this change, so only Metadata is awaited.
    seen = collect({"Metadata"});
    EXPECT_EQ(seen["Metadata"].toObject()["xesam:title"].toString(), "Next song");

    ASSERT_TRUE(publisher.writeLine("clear"));
    seen = collect({"Metadata", "PlaybackStatus"});
    EXPECT_TRUE(seen["Metadata"].toObject().isEmpty());
    EXPECT_EQ(seen["PlaybackStatus"].toString(), "Stopped");
    watcher.kill(SIGTERM);
}

TEST(NowPlaying, RemoteCallsPrintTheirWords) {
    REQUIRE_BUS_TOOLS();
    PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    Program publisher = startPublisher(bus);
    // Length and position may be left out; the playing flag is the last field given here.
    ASSERT_TRUE(publisher.writeLine("set\tSong\tBand\tRecord\t1"));

    const std::vector<std::pair<std::string, std::string>> calls = {
        {"Next", "next"}, {"Previous", "prev"}, {"Play", "play"}, {"Pause", "pause"}, {"PlayPause", "toggle"},
    };
    for (const auto& [method, word] : calls) {
        EXPECT_EQ(askClient(bus, {"call", method}).toString(), "ok") << method;
        // Reading the word inside the loop ties each one to its own call.
        EXPECT_EQ(publisher.readLine(), word) << method;
    }
    // Calls the phone cannot follow answer quietly: the next word is that of the next real command.
    EXPECT_EQ(askClient(bus, {"call", "Stop"}).toString(), "ok");
    EXPECT_EQ(askClient(bus, {"call", "Next"}).toString(), "ok");
    // Had Stop printed a word, it would be read here in place of "next".
    EXPECT_EQ(publisher.readLine(), "next");

    publisher.closeInput();
    EXPECT_EQ(publisher.wait(), 0);
}

TEST(NowPlaying, ASecondPublisherLeavesTheFirstInPlace) {
    REQUIRE_BUS_TOOLS();
    PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    Program first = startPublisher(bus);
    ASSERT_TRUE(first.writeLine("set\tSong\tBand\tRecord\t1"));
    // Waiting here makes sure the first publisher is on the bus before the second one starts.
    awaitStatus(bus, "Playing");

    Program second = startPublisher(bus);
    ASSERT_TRUE(second.writeLine("clear"));
    second.closeInput();
    EXPECT_EQ(second.wait(), 0);
    EXPECT_NE(second.errors().find("is taken"), std::string::npos) << second.errors();
    // The second publisher's clear must not have touched the first one's item.
    EXPECT_EQ(awaitStatus(bus, "Playing")["Metadata"].toObject()["xesam:title"].toString(), "Song");
}

TEST(NowPlaying, EndOfInputEndsWithZeroEvenWithoutABus) {
    Program publisher(binPath("ostrelnowplaying"),
                      {.env = {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ostrel-no-bus"}}});
    // Without a bus the publisher must still take its input lines, and its notice goes to the
    // error stream, not the output.
    ASSERT_TRUE(publisher.writeLine("set\tSong\tBand\tRecord\t1\t200\t10"));
    ASSERT_TRUE(publisher.writeLine("clear"));
    publisher.closeInput();
    EXPECT_EQ(publisher.readLine(), std::nullopt);
    EXPECT_EQ(publisher.wait(), 0);
    EXPECT_NE(publisher.errors().find("the media controls are off"), std::string::npos) << publisher.errors();
}

}  // namespace
