// End to end: the island's media service with a fake reader library beside a private copy of the island,
// and with the fake media player as Spotify when there is no library.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <thread>

#include "fake_player.h"
#include "private_bus.h"
#include "program.h"
#include "tools.h"
#include "x_server.h"
#include "x_windows.h"

using namespace e2e;

namespace {

// A copy of the island in a private folder, so that the library it finds beside itself is ours to choose.
class PrivateIsland {
public:
    // Lays out the whole private tree before anything runs, because start() points the island at
    // these folders and the fake reader looks for "say" in "reader". Failed copies are recorded
    // with EXPECT, which marks the test failed but lets the constructor go on.
    explicit PrivateIsland(bool withReader) {
        QDir root(dir_.path());
        for (const char* folder : {"bin", "reader", "support", "data"}) root.mkpath(folder);
        const QString island = root.filePath("bin/ostrelisland");
        EXPECT_TRUE(QFile::copy(QString::fromStdString(binPath("ostrelisland")), island));
        // Owner-only rights, with the execute bit set explicitly so that the copy can be started
        // whatever mode the copying left on it.
        QFile::setPermissions(island, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Leaving the library out is how a test chooses the fallback: the island then logs that it
        // has no reader and turns to the players on the bus.
        if (withReader) {
            EXPECT_TRUE(QFile::copy(FAKE_READER_LIBRARY, root.filePath("bin/ostrelmedia.so")));
        }
        say("");  // the file exists from the start, empty
    }

    // Appends lines for the fake reader to print.
    void say(const std::string& lines) {
        QFile f(path("reader/say"));
        // Append is required: the fake reader remembers how many bytes of "say" it has handled and
        // looks for new lines after that point, so rewritten text would be skipped or cut in the
        // middle. ASSERT leaves this method but not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::Append));
        // The reader prints a line once its newline is there, so every text passed in must end
        // with "\n"; an unfinished last line would wait for the next call.
        f.write(lines.c_str());
    }
    // A file that does not exist yet gives an empty list and no failure, so a test can poll for
    // commands or starts before the reader has written its first line.
    std::vector<std::string> lines(const char* file) const {
        QFile f(path(file));
        std::vector<std::string> out;
        if (!f.open(QIODevice::ReadOnly)) return out;
        // The newline at the end of the file leaves an empty last piece: "start\n" splits into
        // "start" and "", and dropping the empty one makes the count 1.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty()) out.push_back(line.toStdString());
        return out;
    }
    std::vector<std::string> commands() const { return lines("reader/commands"); }
    // The fake reader appends one line per process, so this counts launches, including those that
    // ended at once.
    int starts() const { return int(lines("reader/starts").size()); }
    // The log's messages without their dates.
    std::vector<std::string> log() const {
        std::vector<std::string> out;
        // Drops the first three fields separated by spaces and keeps the rest with its spaces, so
        // "a b c media: reader ended" becomes "media: reader ended".
        for (const std::string& line : lines("support/island.log"))
            out.push_back(QString::fromStdString(line).section(' ', 3).toStdString());
        return out;
    }

    // Starts the private copy with its home, data and runtime folders inside the temporary folder.
    // Without a bus address it gets a socket path in that folder where nothing listens, so players
    // on the developer's own session bus cannot slip into the results.
    std::unique_ptr<Program> start(std::vector<std::string> args, const std::string& bus = "",
                                   const std::string& display = "") {
        const std::string d = dir_.path().toStdString();
        // OSTREL_FAKE_READER has to name the same "reader" folder that say() writes to and
        // commands() reads from; that variable is the one link between the test and the fake
        // library. The limit of 100 s leaves room for the slowest case, which may wait 40 s for
        // the restarts and then pauses.
        return std::make_unique<Program>(
            path("bin/ostrelisland").toStdString(),
            Program::Options{
                .args = std::move(args),
                .env = {{"PELLORAN_SUPPORT", d + "/support"},
                        {"HOME", d},
                        {"XDG_RUNTIME_DIR", d},
                        {"XDG_DATA_HOME", d + "/data"},
                        {"XDG_DATA_DIRS", d + "/none"},
                        {"DISPLAY", display},
                        {"DBUS_SESSION_BUS_ADDRESS", bus.empty() ? "unix:path=" + d + "/no-bus" : bus},
                        {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + d + "/no-system-bus"},
                        {"PULSE_SERVER", "unix:" + d + "/no-pulse"},
                        {"QT_QPA_PLATFORM", "offscreen"},
                        {"OSTREL_FAKE_READER", d + "/reader"}},
                .limit = 100s});
    }

private:
    QString path(const char* relative) const { return QDir(dir_.path()).filePath(relative); }
    // Removes the folder when the object goes. The tests declare the island before the program
    // they start from it, so the Program object is destroyed first, while its files still exist.
    QTemporaryDir dir_;
};

// Polls every 50 ms until the condition holds or the time is up. The condition runs many times, so
// it should just look at things and change nothing.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 15s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    // One last look after the deadline, so a condition that came true during the final sleep still
    // counts.
    return condition();
}

// Lines of output up to and including the first that `done` accepts; all that came when none does.
std::vector<std::string> readUntil(Program& program, const std::function<bool(const std::string&)>& done) {
    // Takes lines off the program's output for good, so a later call continues after the accepted
    // one. The 15 s apply to each line and not to the whole search: a program that keeps talking
    // can hold it longer.
    std::vector<std::string> lines;
    while (auto line = program.readLine(15s)) {
        lines.push_back(*line);
        if (done(*line)) return lines;
    }
    // Marks the test failed without stopping it. The lines that came are still returned, so
    // callers get the last line read, not a match.
    ADD_FAILURE() << "the line looked for did not come";
    return lines;
}

// The next status line of the probe that contains the text; the host-link lines between are skipped.
std::string statusWith(Program& probe, const std::string& text) {
    // Lines that begin with '{' are refused even when they contain the text, since the JSON report
    // of a song carries the same title as its status line.
    const std::vector<std::string> lines = readUntil(probe, [&](const std::string& line) {
        return line.rfind('{', 0) != 0 && line.find(text) != std::string::npos;
    });
    return lines.empty() ? std::string() : lines.back();
}

// Text that is not JSON gives an empty object, whose "e" equals no event name. That lets the
// searches below pass status lines through here without checking them first.
QJsonObject parse(const std::string& line) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

// The next "macNp" event of the host link.
QJsonObject nextReport(Program& island) {
    // Reports of other kinds are read and dropped on the way, so their order relative to "macNp"
    // is not checked by this helper.
    const std::vector<std::string> lines =
        readUntil(island, [](const std::string& line) { return parse(line)["e"] == "macNp"; });
    return lines.empty() ? QJsonObject() : parse(lines.back());
}

// A real PNG of one colour, since the island has to decode and scale it. The base64 has no line
// breaks and so fits in one line of the reader's output.
std::string pngBase64(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64().toStdString();
}

// The np line of a playing song, naming its artwork when artId is given.
std::string glassHarbourWith(const std::string& artId) {
    // "@NOW@" is filled in when the fake reader prints the line, not when the test says it, so the
    // position of 12 s counts from the moment of printing. With "a1" the object ends in
    // "artId":"a1"; with an empty id the key is absent.
    return R"({"e":"np","Title":"Glass Harbour","Artist":"Lumen Fields","playing":true,"ElapsedTime":12,)"
           R"("Timestamp":@NOW@,"Duration":210,"bundle":"vlc","name":"VLC")" +
           (artId.empty() ? std::string() : R"(,"artId":")" + artId + "\"") + "}\n";
}
const std::string glassHarbour = glassHarbourWith("");

class MacMediaE2E : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_TOOL("/usr/bin/perl"); }
};

TEST_F(MacMediaE2E, TheProbeShowsTheReadersItemAndSendsItsCommandsToTheReader) {
    PrivateIsland island(true);
    // Said before the start: the lines wait in the file and are printed in order as soon as the
    // reader runs.
    island.say("{\"ok\":1}\n" + glassHarbour);
    auto probe = island.start({"--media-probe"});
    EXPECT_EQ(
        statusWith(*probe, "Glass Harbour"),
        "\u25b6\ufe0e Glass Harbour \u2014 Lumen Fields \u00b7 VLC on this Mac [vlc] 0:12/3:30 art:none "
        "live:true");

    // There is no "playing" key here, just a rate of 2. The timestamp lies 10 s back, so the
    // position is 30 + 10 x 2 = 50 s, shown as 0:50 of 5:00.
    island.say(R"({"e":"np","Title":"Twice as Fast","Artist":"Lumen Fields","ElapsedTime":30,)"
               R"("Timestamp":@NOW-10@,"PlaybackRate":2,"Duration":300,"bundle":"vlc","name":"VLC"})"
               "\n");
    const std::string twice = statusWith(*probe, "Twice as Fast");
    EXPECT_NE(twice.find(" 0:50/5:00 "), std::string::npos) << twice;

    // The phone's own music mirrored back is never the computer's.
    island.say(R"({"e":"np","Title":"Night Drive","Album":"On your Fold · Night Drive","bundle":"vlc"})"
               "\n");
    EXPECT_EQ(statusWith(*probe, "plays"), "nothing plays");
    island.say(glassHarbour);
    // Waiting for the song to show again is needed: it makes the next "nothing plays" the answer
    // to the second mirrored item and not to the first.
    statusWith(*probe, "Glass Harbour");
    // Here the bundle marks the item as mirrored; the item before was known by its album text,
    // although its bundle was that of an ordinary player.
    island.say(R"({"e":"np","Title":"Night Drive","Artist":"Ana","bundle":"ostrelnowplaying"})"
               "\n");
    EXPECT_EQ(statusWith(*probe, "plays"), "nothing plays");

    island.say(glassHarbour);
    statusWith(*probe, "Glass Harbour");
    // The words change on their way: a seek to -3 is held at the start and arrives as "seek 0.0",
    // and "previous" arrives as "prev".
    for (const char* line : {"seek -3", "previous", "toggle"}) probe->writeLine(line);
    // Commands pass through two processes before they reach the file, so the test polls. With >= a
    // surplus command also ends the wait and is then caught by the exact comparison.
    EXPECT_TRUE(eventually([&] { return island.commands().size() >= 3; }));
    EXPECT_EQ(island.commands(), (std::vector<std::string>{"seek 0.0", "prev", "toggle"}));

    probe->closeInput();
    EXPECT_EQ(probe->wait(), 0);
}

TEST_F(MacMediaE2E, APausedItemInARunWhereNothingPlayedIsNotLive) {
    PrivateIsland island(true);
    // An elapsed time of -1 is shown as 0:00, and 200 s as 3:20. The same kind of item is live in
    // the first test, where it plays.
    island.say(R"({"ok":1})"
               "\n"
               R"({"e":"np","Title":"Slow","Artist":"X","playing":false,"ElapsedTime":-1,"Duration":200,)"
               R"("bundle":"vlc","name":"VLC"})"
               "\n");
    auto probe = island.start({"--media-probe"});
    EXPECT_EQ(statusWith(*probe, "Slow"),
              "\u275a\u275a Slow \u2014 X \u00b7 VLC on this Mac [vlc] 0:00/3:20 art:none live:false");
}

TEST_F(MacMediaE2E, AReaderThatCannotReadIsStartedFiveTimesInAll) {
    PrivateIsland island(true);
    // Each new reader process handles "say" from its first byte, so these two lines make every
    // start report the refusal and exit with status 2.
    island.say(R"({"ok":0,"why":"no symbols"})"
               "\n@EXIT 2@\n");
    auto probe = island.start({"--media-probe"});
    EXPECT_TRUE(eventually([&] { return island.starts() == 5; }, 40s)) << island.starts();
    // Leaves time for a sixth start that must not come; checking at once would miss one that is
    // merely late.
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(island.starts(), 5);
    std::vector<std::string> ends;
    // The number in brackets is the exit status from "@EXIT 2@", and the try count must rise from
    // 1 to 5 without a gap.
    for (const std::string& line : island.log())
        if (line.find("reader ended") != std::string::npos) ends.push_back(line);
    EXPECT_EQ(ends,
              (std::vector<std::string>{"media: reader ended (2), try 1", "media: reader ended (2), try 2",
                                        "media: reader ended (2), try 3", "media: reader ended (2), try 4",
                                        "media: reader ended (2), try 5"}));
}

TEST_F(MacMediaE2E, WithoutTheLibraryThePlayerFallbackServesAndCommandsSpotifyAlone) {
    REQUIRE_TOOL("dbus-daemon");
    REQUIRE_TOOL("/usr/bin/python3");
    QTemporaryDir services;
    // The service's command touches this file, so its existence at the end would prove that the
    // bus had started the player.
    const QString started = services.filePath("rhythmbox-started");
    {
        // A player the bus could start on demand: asking it must never do so.
        QFile f(services.filePath("rhythmbox.service"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            ("[D-BUS Service]\nName=org.mpris.MediaPlayer2.rhythmbox\nExec=/usr/bin/touch " + started + "\n")
                .toUtf8());
    }
    // The service file is complete before the bus is created, as the bus is given its folder here.
    PrivateBus bus(PrivateBus::Kind::Session, services.path().toStdString());
    ASSERT_TRUE(bus.ok());
    // The fake's position is in seconds, but the track length is in microseconds as MPRIS has it:
    // 210000000 is 210 s.
    FakePlayer spotify(bus, "spotify",
                       R"({"status":"Playing","position":12,"metadata":{"trackid":"/org/ostrel/track/1",)"
                       R"("title":"Glass Harbour","artist":["Lumen Fields"],"length":210000000}})");
    ASSERT_TRUE(spotify.ready());

    PrivateIsland island(false);
    auto probe = island.start({"--media-probe"}, bus.address());
    const std::string status = statusWith(*probe, "Glass Harbour");
    EXPECT_NE(status.find("Lumen Fields \u00b7 Spotify on this Mac [spotify] "), std::string::npos) << status;
    for (const char* line : {"toggle", "play", "seek 42"}) probe->writeLine(line);
    // Property reads are left out of this list. A seek to 42 s becomes SetPosition with the
    // current track's id and 42000000 microseconds.
    EXPECT_EQ(spotify.transportCalls(3),
              (std::vector<std::string>{"call PlayPause", "call Play",
                                        "call SetPosition /org/ostrel/track/1 42000000"}));
    const std::vector<std::string> log = island.log();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "media: no reader (ostrelmedia.so or perl missing), player fallback only"),
              log.end());
    probe->closeInput();
    EXPECT_EQ(probe->wait(), 0);
    EXPECT_FALSE(QFile::exists(started));
}

TEST_F(MacMediaE2E, TheHostsMediaOpReachesTheReaderOnlyForAMacItem) {
    PrivateIsland island(true);
    // An "np" line without a title says that nothing plays, so the reader is running but has no
    // item to command.
    island.say(R"({"ok":1})"
               "\n"
               R"({"e":"np"})"
               "\n");
    auto link = island.start({});
    EXPECT_EQ(link->readLine(), R"({"e":"ready"})");
    // This first "next" must be dropped. Three operations are sent in all and two may arrive, so
    // passing it on would give a list that starts with "next" twice.
    ASSERT_TRUE(link->writeLine(R"({"t":"macMedia","op":"next"})"));
    std::this_thread::sleep_for(500ms);  // handled before the reader has an item
    island.say(glassHarbour);
    // Waits until the island has taken in the item; sending the operations earlier could have them
    // dropped like the first one.
    EXPECT_EQ(nextReport(*link)["title"], "Glass Harbour");
    ASSERT_TRUE(link->writeLine(R"({"t":"macMedia","op":"next"})"));
    ASSERT_TRUE(link->writeLine(R"({"t":"macMedia","op":"previous"})"));
    EXPECT_TRUE(eventually([&] { return island.commands().size() >= 2; }));
    EXPECT_EQ(island.commands(), (std::vector<std::string>{"next", "prev"}));
    link->closeInput();
    EXPECT_EQ(link->wait(), 0);
}

TEST_F(MacMediaE2E, TheHostHearsOfTheComputersMusicWhenWhatItShowsChanges) {
    PrivateIsland island(true);
    island.say("{\"ok\":1}\n" + glassHarbour);
    auto link = island.start({});
    EXPECT_EQ(link->readLine(), R"({"e":"ready"})");
    QJsonObject report = nextReport(*link);
    // The position moves with the clock, so it is taken out and checked within a second. What is
    // left is compared whole, which also proves that no "art" key came.
    EXPECT_NEAR(report.take("pos").toDouble(), 12, 1);
    EXPECT_EQ(report, (QJsonObject{{"e", "macNp"},
                                   {"title", "Glass Harbour"},
                                   {"artist", "Lumen Fields"},
                                   {"app", "VLC"},
                                   {"playing", true},
                                   {"dur", 210}}));

    // The picture goes ahead of the item that names it by id "a1".
    island.say(R"({"e":"art","id":"a1","mime":"image/png","b64":")" + pngBase64(1200, 600) + "\"}\n" +
               glassHarbourWith("a1"));
    report = nextReport(*link);
    const QImage art =
        QImage::fromData(QByteArray::fromBase64(report.take("art").toString().toLatin1()), "JPEG");
    // The cover reaches the host as a smaller JPEG with its proportions kept: 1200 x 600 becomes
    // 120 x 60.
    EXPECT_EQ(art.size(), QSize(120, 60));
    report.remove("pos");
    EXPECT_EQ(report["title"], "Glass Harbour");

    // Another cover while one is shown changes nothing the host shows; the end of the item does.
    island.say(R"({"e":"art","id":"a2","mime":"image/png","b64":")" + pngBase64(60, 40) + "\"}\n" +
               glassHarbourWith("a2") + "{\"e\":\"np\"}\n");
    // A report for the second cover would be read here in place of the closing one and fail the
    // comparison.
    EXPECT_EQ(nextReport(*link), (QJsonObject{{"e", "macNp"}, {"title", ""}}));
    // Gives a late report time to be written before the input is closed; the lines still to be
    // read are then checked for one.
    std::this_thread::sleep_for(1500ms);
    link->closeInput();
    while (auto line = link->readLine()) EXPECT_NE(parse(*line)["e"], "macNp") << *line;
    EXPECT_EQ(link->wait(), 0);
}

TEST_F(MacMediaE2E, ABrowsersVideoIsLabelledWithTheSiteInItsWindowTitle) {
    REQUIRE_TOOL("Xvfb");
    XServer x;
    ASSERT_TRUE(x.ok());
    XWindows windows(x.display());
    ASSERT_TRUE(windows.ok());
    // The window and the media item both carry this test's own process id, which ties the item to
    // a window title.
    const uint32_t self = uint32_t(getpid());
    // Two names, each ended by a zero byte: 8 + 1 + 8 + 1 = 18. The length must be given, as a
    // string built from the literal alone would stop at the first zero.
    windows.add(self, std::string("chromium\0Chromium\0", 18),
                "(2) Rainy Tokyo night walk, 4K - YouTube - Chromium");
    windows.sync();

    PrivateIsland island(true);
    island.say(R"({"ok":1})"
               "\n"
               R"({"e":"np","Title":"Rainy Tokyo night walk, 4K","bundle":"chromium","parent":"chromium",)"
               R"("name":"Chromium","pid":)" +
               std::to_string(self) + R"(,"playing":true,"ElapsedTime":5,"Timestamp":@NOW@,"Duration":600})" +
               "\n");
    auto probe = island.start({"--media-probe"}, "", x.display());
    // Uses readUntil directly because the JSON reports that come before the status line are needed
    // further down, and statusWith would throw them away.
    const std::vector<std::string> lines = readUntil(*probe, [](const std::string& line) {
        return line.find("YouTube in Chromium") != std::string::npos;
    });
    ASSERT_FALSE(lines.empty());
    // Compares the beginning of the line. Ending in "0:0" accepts 0:00 to 0:09, so an item that
    // starts at 5 s may be shown a few seconds late.
    EXPECT_EQ(lines.back().rfind(
                  "\u25b6\ufe0e Rainy Tokyo night walk, 4K \u2014 YouTube in Chromium [chromium] 0:0", 0),
              0u)
        << lines.back();
    std::vector<QString> artists;
    for (const std::string& line : lines)
        if (parse(line)["e"] == "macNp") artists.push_back(parse(line)["artist"].toString());
    // The report with the site's name may come after the status line that ended the search, so one
    // more is read when fewer than two were seen.
    if (artists.size() < 2) artists.push_back(nextReport(*probe)["artist"].toString());
    EXPECT_EQ(artists, (std::vector<QString>{"", "YouTube"}));
}

}  // namespace
