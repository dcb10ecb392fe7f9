// ostrelisland over its standard streams: the host link, the probes, the burst self-test, sleep and the
// bridge.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <thread>

#include "island/core/log_fixture.h"
#include "private_bus.h"
#include "program.h"
#include "pulse_server.h"
#include "quiet_env.h"
#include "tools.h"

using namespace e2e;
using ostrel::logText;

namespace {

// Runs the ostrelisland program as a child process and judges it by the lines it prints, its exit
// status, its log and its pid file. Each test has its own temporary folder and starts from
// quietEnv; with() then swaps in the address of a private bus or sound server where one is needed.
// An ordinary island is read past its two opening lines with expectStart and ended by closing its
// input. Where no line announces a change, waitFor polls for it.
std::map<std::string, std::string> with(std::map<std::string, std::string> env,
                                        const std::map<std::string, std::string>& more) {
    for (auto& [k, v] : more) env[k] = v;
    return env;
}

// A missing line and a line that is no JSON object both become an empty object, so a later check
// on a key fails with an empty value.
QJsonObject parse(const std::optional<std::string>& line) {
    if (!line) return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
}

// A normal island says it is ready, then reports the screens once its panel is placed.
void expectStart(Program& island, const std::string& context = "") {
    EXPECT_EQ(island.readLine(), R"({"e":"ready"})") << context;
    EXPECT_EQ(parse(island.readLine())["e"].toString(), "screens") << context;
}

// The condition runs about every 20 ms and may have side effects, as in the sound test. It gets
// one more try after the deadline, so a change during the last sleep still counts.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

// Gives back the exit status, so 0 means the tool did its work. findTool accepts both a bare name
// and a path with a slash, and callers use both.
int run(const std::string& tool, std::vector<std::string> args,
        const std::map<std::string, std::string>& env) {
    Program p(findTool(tool), {.args = std::move(args), .env = env});
    return p.wait(20s);
}

// A private sound server with null sinks named like a computer's speakers and a pair of earbuds.
PulseServer speakersAndPods(const QTemporaryDir& dir) {
    return PulseServer(dir.path().toStdString(),
                       {{"speakers", "device.description=Speakers"},
                        {"pods", "device.description=\"AirPods Pro\" device.bus=bluetooth"}});
}

// The ping is written before any output is read, so it may arrive while the program is still
// starting. The ready and screens lines must still come before its pong.
TEST(IslandLink, ReadyComesFirstThenOnePongPerPing) {
    QTemporaryDir dir;
    Program island(binPath("ostrelisland"), {.env = quietEnv(dir)});
    ASSERT_TRUE(island.writeLine(R"({"t":"ping"})"));
    expectStart(island);
    EXPECT_EQ(island.readLine(), R"({"e":"pong"})");
    // Unknown kinds, other letter cases and lines that are no object get no answer.
    ASSERT_TRUE(island.writeLine(R"({"t":"PING"})"));
    ASSERT_TRUE(island.writeLine(R"({"x":1})"));
    ASSERT_TRUE(island.writeLine("not json"));
    // This ping marks the end of the ignored lines, which saves waiting for silence. If "PING"
    // were answered with a pong as well, one pong too many would turn up at the end-of-output
    // check below.
    ASSERT_TRUE(island.writeLine(R"({"t":"ping"})"));
    EXPECT_EQ(island.readLine(), R"({"e":"pong"})");
    island.closeInput();
    EXPECT_EQ(island.readLine(), std::nullopt);
    EXPECT_EQ(island.wait(), 0);
}

// All 50 pings, 650 bytes, are written and the input is closed before any output is read. A
// program that quit at the end of input without working through what it had received would give
// fewer pongs.
TEST(IslandLink, EndOfInputExitsZeroAfterEveryPendingMessage) {
    QTemporaryDir dir;
    Program island(binPath("ostrelisland"), {.env = quietEnv(dir)});
    std::string burst;
    for (int i = 0; i < 50; ++i) burst += "{\"t\":\"ping\"}\n";
    ASSERT_TRUE(island.write(burst));
    island.closeInput();
    expectStart(island);
    int pongs = 0;
    while (auto line = island.readLine()) {
        EXPECT_EQ(*line, R"({"e":"pong"})");
        ++pongs;
    }
    EXPECT_EQ(pongs, 50);
    EXPECT_EQ(island.wait(), 0);
}

TEST(IslandLink, WithoutDisplayOrSoundItRunsAndSaysWhatIsOff) {
    QTemporaryDir dir;
    auto env = quietEnv(dir);
    // Replaces "offscreen" with an empty value. As DISPLAY is empty too, the program has to find
    // out by itself that there is no display, and log it.
    env["QT_QPA_PLATFORM"] = "";
    Program island(binPath("ostrelisland"), {.args = {"--demo"}, .env = env});
    expectStart(island);
    std::this_thread::sleep_for(800ms);  // past the demo's sample messages
    // The next line has to be the pong, so the demo may not have written anything to standard
    // output after the screens report.
    ASSERT_TRUE(island.writeLine(R"({"t":"ping"})"));
    EXPECT_EQ(island.readLine(), R"({"e":"pong"})");
    island.closeInput();
    EXPECT_EQ(island.wait(), 0);
    // Read after the exit, when the program can add no more lines.
    const QString text = logText(dir.path());
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains("no display reachable: the island runs offscreen")) << text.toStdString();
    EXPECT_TRUE(text.contains("sound: no sound server, effects are off")) << text.toStdString();
    // Exactly one mention: a notice repeated in the log fails as well as a missing one.
    EXPECT_EQ(text.count("file drags off"), 1) << text.toStdString();
}

// The cases run one after another in the same folder. The first three rows hold options that
// select no mode in that form, such as --render-setup with a single value, and an ordinary island
// must start. In the other rows two options compete: --render-setup and --media-probe each win
// over --pods-sim, and --bridge over --burst-test.
TEST(IslandModes, TheFirstMatchingOptionDecides) {
    QTemporaryDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string what;  // "island", "bridge", "probe" or a word of the mode's line on standard error
        // Only the last branch reads this; the island and probe rows expect 0, and the bridge is
        // ended by a signal.
        int status = 1;
    } cases[] = {{{"--shots"}, "island"},
                 {{"--once"}, "island"},
                 {{"--render-setup", "only-one"}, "island"},
                 {{"--pods-sim", "--render-setup", "a.json", "b.png"}, "a.json", 2},
                 {{"--bridge", "--burst-test"}, "bridge"},
                 {{"--pods-sim", "--media-probe"}, "probe"}};
    for (const Case& c : cases) {
        Program island(binPath("ostrelisland"), {.args = c.args, .env = quietEnv(dir)});
        if (c.what == "island") {
            expectStart(island, c.args[0]);
            island.closeInput();
            EXPECT_EQ(island.wait(), 0);
        } else if (c.what == "probe") {
            EXPECT_EQ(island.readLine(), "nothing plays");
            island.closeInput();
            EXPECT_EQ(island.wait(), 0);
        } else if (c.what == "bridge") {
            // The bridge prints no line to wait for, so its pid file is the sign that this mode
            // was chosen.
            EXPECT_TRUE(waitFor([&] { return QFile::exists(dir.filePath("pelloran-bridge.pid")); }));
            island.kill(SIGTERM);
            island.wait();
            // The folder is shared, and a file left behind would satisfy the wait of a later
            // bridge row before its program had started.
            QFile::remove(dir.filePath("pelloran-bridge.pid"));
        } else {
            EXPECT_EQ(island.wait(), c.status);
            EXPECT_NE(island.errors().find(c.what), std::string::npos) << island.errors();
        }
    }
}

TEST(MediaProbe, PrintsTheStatusOnceAndEndsWithItsInput) {
    QTemporaryDir dir;
    Program probe(binPath("ostrelisland"), {.args = {"--media-probe"}, .env = quietEnv(dir)});
    EXPECT_EQ(probe.readLine(), "nothing plays");
    // With nothing playing these commands have nothing to act on. They and the empty line must
    // neither change the status nor end the probe.
    ASSERT_TRUE(probe.writeLine("seek 42"));
    ASSERT_TRUE(probe.writeLine("toggle"));
    ASSERT_TRUE(probe.writeLine(""));
    EXPECT_EQ(probe.readLine(1500ms), std::nullopt);  // an unchanged line is not printed again
    probe.closeInput();
    EXPECT_EQ(probe.wait(), 0);
}

TEST(IslandSound, AnEffectReachesTheSoundServer) {
    REQUIRE_TOOL("pulseaudio");
    REQUIRE_TOOL("pactl");
    QTemporaryDir dir;
    PulseServer pulse = speakersAndPods(dir);
    ASSERT_TRUE(pulse.ok());
    Program island(binPath("ostrelisland"),
                   {.env = with(quietEnv(dir), {{"PULSE_SERVER", pulse.address()}})});
    expectStart(island);
    auto playing = [&] {
        // A listing is a snapshot, so each call starts a new pactl. It finds the program's name
        // anywhere in the text.
        Program list(findTool("pactl"),
                     {.args = {"list", "sink-inputs"}, .env = {{"PULSE_SERVER", pulse.address()}}});
        std::string text;
        while (auto line = list.readLine()) text += *line + "\n";
        list.wait();
        return text.find("ostrelisland") != std::string::npos;
    };
    // A stream exists only while the effect plays, so the effect is asked for until one is seen.
    EXPECT_TRUE(waitFor([&] {
        island.writeLine(R"({"t":"sound","name":"ring","pan":0.5})");
        return playing();
    }));
    // Once heard to its end, its stream is gone from the server.
    EXPECT_TRUE(waitFor([&] { return !playing(); }));
    island.closeInput();
    EXPECT_EQ(island.wait(), 0);
    const QString text = logText(dir.path());
    // The two checks below look for missing words and would pass on an empty log, so that is ruled
    // out first.
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains("did not play")) << text.toStdString();
    EXPECT_FALSE(text.contains("missing")) << text.toStdString();
}

TEST(PodsProbe, OncePrintsSevenLinesAndExitsZero) {
    QTemporaryDir dir;
    Program probe(binPath("ostrelisland"), {.args = {"--pods-probe", "--once"}, .env = quietEnv(dir)});
    // Reads to the end of output and compares the whole list at once, so an extra line fails just
    // like a missing or misplaced one.
    std::vector<std::string> lines;
    while (auto line = probe.readLine()) lines.push_back(*line);
    EXPECT_EQ(probe.wait(), 0);
    std::vector<std::string> expected = {
        "ok   AirPods Pro: card",          "ok   link only, sound stays on speakers: none",
        "ok   same pair after wake: none", "ok   bounced back within a minute: none",
        "ok   wired/USB output: none",     "ok   back after a long while: card",
        "now: This Mac bluetooth:false",
    };
    EXPECT_EQ(lines, expected);
}

TEST(PodsProbe, ReadsTheSoundServerAndFollowsItsDefaultOutput) {
    REQUIRE_TOOL("pulseaudio");
    REQUIRE_TOOL("pactl");
    QTemporaryDir dir;
    PulseServer pulse = speakersAndPods(dir);
    ASSERT_TRUE(pulse.ok());
    auto env = with(quietEnv(dir), {{"PULSE_SERVER", pulse.address()}});
    Program probe(binPath("ostrelisland"), {.args = {"--pods-probe"}, .env = env});
    // Skips the six verdicts that the test above checks word by word; the seventh line names the
    // current output.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(probe.readLine());
    // The speakers sink comes first in speakersAndPods, which makes it the default.
    EXPECT_EQ(probe.readLine(), "now: Speakers bluetooth:false");
    ASSERT_TRUE(pulse.setDefault("pods"));
    // This line is read before the default is switched back, so each change is seen on its own and
    // two quick ones cannot merge. The flag is true for the sink set up with device.bus=bluetooth.
    EXPECT_EQ(probe.readLine(), "output \u2192 AirPods Pro bluetooth:true");
    ASSERT_TRUE(pulse.setDefault("speakers"));
    EXPECT_EQ(probe.readLine(), "output \u2192 Speakers bluetooth:false");
    // Without --once the probe goes on following the output, so it is ended by a signal and its
    // status is not checked.
    probe.kill(SIGTERM);
    probe.wait();
}

TEST(BurstTest, PrintsItsVerdictAndExitsZero) {
    QTemporaryDir dir;
    // The self-test takes several seconds, so its limit and the wait for its verdict are both
    // long. The wait is the shorter of the two.
    Program burst(binPath("ostrelisland"), {.args = {"--burst-test"}, .env = quietEnv(dir), .limit = 60s});
    QJsonObject verdict = parse(burst.readLine(50s));
    EXPECT_EQ(verdict.value("sent").toInt(), 12);
    EXPECT_EQ(verdict.value("shown").toInt(), 12);
    EXPECT_EQ(verdict.value("ok").toBool(), true);
    // A lower bound only: a run that claims all 12 messages in less than 3.5 seconds fails.
    EXPECT_GE(verdict.value("seconds").toDouble(), 3.5);
    EXPECT_EQ(burst.readLine(2s), std::nullopt);  // no "ready": the host link does not run
    EXPECT_EQ(burst.wait(), 0);
    const QString text = logText(dir.path());
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(" burst 1: showing Burst message 1 of 10 \u00b7 stack ")) << text.toStdString();
    // Matched without the message text, since what matters is that the log reaches step 12.
    EXPECT_TRUE(text.contains(" burst 12: showing ")) << text.toStdString();
}

TEST(SleepWake, SleepThenWakeSendsOneWakeWithAnIntegerGeneration) {
    REQUIRE_TOOL("dbus-daemon");
    QTemporaryDir dir;
    PrivateBus system(PrivateBus::Kind::System);
    ASSERT_TRUE(system.ok());
    auto busEnv = system.env();
    Program logind(
        "/usr/bin/python3",
        {.args = {"-m", "dbusmock", "--system", "--template", "logind"}, .env = busEnv, .limit = 60s});
    std::string emitter = std::string(OSTREL_SOURCE_DIR) + "/tests/e2e/island/emit_signal.py";
    auto prepare = [&](const char* value) {
        return run("/usr/bin/python3",
                   {emitter, "org.freedesktop.login1", "/org/freedesktop/login1",
                    "org.freedesktop.login1.Manager", "PrepareForSleep", value},
                   busEnv);
    };
    // Sending doubles as the readiness check, repeated until it succeeds. The island is started
    // only afterwards, so it cannot receive these early signals.
    ASSERT_TRUE(waitFor([&] { return prepare("false") == 0; })) << "logind mock did not come up";

    Program island(binPath("ostrelisland"), {.env = with(quietEnv(dir), busEnv)});
    expectStart(island);
    // The island subscribes right after "ready"; a ping answered means that step has run.
    ASSERT_TRUE(island.writeLine(R"({"t":"ping"})"));
    ASSERT_EQ(island.readLine(), R"({"e":"pong"})");
    ASSERT_EQ(prepare("true"), 0);
    ASSERT_EQ(prepare("false"), 0);
    QJsonObject wake = parse(island.readLine());
    EXPECT_EQ(wake.value("e").toString(), "wake");
    // Qt reports every JSON number as a double, so wholeness needs the comparison with floor
    // below: 2.5 would be compared with 2 and fail.
    ASSERT_TRUE(wake.value("gen").isDouble());
    double gen = wake.value("gen").toDouble();
    EXPECT_EQ(gen, std::floor(gen));
    EXPECT_EQ(gen, 2);
    island.closeInput();
    EXPECT_EQ(island.readLine(), std::nullopt);  // exactly one event
    EXPECT_EQ(island.wait(), 0);
    logind.kill(SIGTERM);
}

TEST(Bridge, WritesItsPidFileAndQuitsOnTheTakeOver) {
    REQUIRE_TOOL("dbus-daemon");
    REQUIRE_TOOL("dbus-send");
    QTemporaryDir dir;
    PrivateBus session;
    ASSERT_TRUE(session.ok());
    auto env = with(quietEnv(dir), session.env());
    Program bridge(binPath("ostrelisland"), {.args = {"--bridge"}, .env = env});
    QString pidFile = dir.filePath("pelloran-bridge.pid");
    // The file has to exist before it is opened, and its appearance also shows that the bridge has
    // come up.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(pidFile); }));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toInt(), bridge.pid());
    file.close();

    // Sent with the environment of the bridge's own session bus. The bridge's input is still open,
    // so the signal is what makes it quit.
    ASSERT_EQ(run("dbus-send",
                  {"--session", "--type=signal", "/com/bexworth/pelloran/bridge",
                   "com.bexworth.pelloran.bridge.takeover"},
                  session.env()),
              0);
    EXPECT_EQ(bridge.wait(), 0);
    // Together with status 0 this shows an orderly exit that cleaned up after itself.
    EXPECT_FALSE(QFile::exists(pidFile));
    EXPECT_EQ(bridge.readLine(1s), std::nullopt);  // the bridge never says "ready"
}

TEST(Bridge, AnUpgradedIslandTakesOverFromALiveBridge) {
    REQUIRE_TOOL("dbus-daemon");
    QTemporaryDir dir;
    PrivateBus session;
    ASSERT_TRUE(session.ok());
    auto env = with(quietEnv(dir), session.env());
    Program bridge(binPath("ostrelisland"), {.args = {"--bridge", "Tormaly"}, .env = env});
    // The bridge must be running before the island starts, or there would be nothing to take over
    // from.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(dir.filePath("pelloran-bridge.pid")); }));

    // Takes the same environment as the bridge, so both share the folder and the session bus.
    Program island(binPath("ostrelisland"), {.env = env});
    expectStart(island);
    // The name is the one the bridge was started with.
    ASSERT_TRUE(island.writeLine(R"({"t":"upgraded","from":"Tormaly"})"));
    // The bridge has to exit by itself with status 0; the test sends it no signal. The island's
    // upgradeDone is read afterwards and may already be waiting by then.
    EXPECT_EQ(bridge.wait(5s), 0);
    EXPECT_EQ(island.readLine(8s), R"({"e":"upgradeDone"})");
    island.closeInput();
    EXPECT_EQ(island.wait(), 0);
}

}  // namespace
