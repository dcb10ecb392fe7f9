// ostrelisland's levels: the levels self-test and the route simulator modes, the media keys against a
// private sound server under Xvfb, and the earbuds and charging cards from a sound server and a system bus
// of stand-ins, seen in the screen's pixels.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <thread>

#include "dbus_mock.h"
#include "island/core/log_fixture.h"
#include "private_bus.h"
#include "program.h"
#include "pulse_server.h"
#include "quiet_env.h"
#include "tools.h"
#include "x_grab.h"
#include "x_server.h"

using namespace e2e;

namespace {

using Env = std::map<std::string, std::string>;

QString logOf(const QTemporaryDir& dir) {
    return ostrel::logText(dir.path());
}

// The condition is checked once more after the deadline, so a change during the last pause still
// counts. Where a test expects false, the call takes the whole limit and shows that the condition
// held at none of the checks.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

std::string levelsLine(const Env& env, std::vector<std::string> args = {"--levels-test"}) {
    Program island(binPath("ostrelisland"), {.args = std::move(args), .env = env});
    // A run that prints nothing yields "<nothing>", which no expected JSON equals, so the caller's
    // comparison fails with a readable text. The next read makes sure that there is no second
    // line.
    std::string line = island.readLine(20s).value_or("<nothing>");
    EXPECT_EQ(island.readLine(2s), std::nullopt);
    EXPECT_EQ(island.wait(), 0);
    return line;
}

TEST(LevelsTest, WithoutASoundServerOrScreenOnlyTheKeyboardIsAsked) {
    REQUIRE_TOOL("dbus-daemon");
    QTemporaryDir dir;
    PrivateBus system(PrivateBus::Kind::System);
    ASSERT_TRUE(system.ok());
    const std::string nothing =
        R"({"brightness":"no built-in screen","keyboardBacklight":false,"volume":"fixed on this output"})";
    EXPECT_EQ(levelsLine(quietEnv(dir, system.env())), nothing);
    // The second run must print the same line as the first, so the extra option changes nothing.
    EXPECT_EQ(levelsLine(quietEnv(dir, system.env()), {"--levels-test", "--shots"}), nothing)
        << "--shots without a folder is no mode";
}

TEST(LevelsTest, StepsAPrivateSinkDownAndUpAndPutsItBack) {
    REQUIRE_TOOL("dbus-daemon");
    REQUIRE_TOOL("pulseaudio");
    REQUIRE_TOOL("pactl");
    REQUIRE_TOOL("gdbus");
    QTemporaryDir dir;
    PulseServer pulse(dir.path().toStdString(), {{"spk", ""}});
    ASSERT_TRUE(pulse.ok());
    // PulseAudio counts 65536 as full volume, so 32768 is one half, or 8 of 16 steps. The first
    // step down therefore gives 7, and after reaching 0 the remaining steps stay there. One step
    // up from zero is 1 / 16 = 0.0625.
    ASSERT_EQ(pulse.pactl({"set-sink-volume", "spk", "32768"}), 0);
    PrivateBus system(PrivateBus::Kind::System);
    ASSERT_TRUE(system.ok());
    Env env = quietEnv(dir, system.env());
    env["PULSE_SERVER"] = pulse.address();
    EXPECT_EQ(levelsLine(env),
              R"({"brightness":"no built-in screen","hudAtZero":0,"hudOneUp":0.0625,"keyboardBacklight":false,)"
              R"("mutedAtZero":true,"mutedOneUp":false,"volumeAtZero":0,"volumeOneUp":0.0625,"volumeRestored":true,)"
              R"("volumeSteps":[7,6,5,4,3,2,1,0,0,0,0,0,0,0,0,0,0,0,0,0]})");
    // The self-test moves the real sink, so the server itself is asked whether both channels and
    // the mute state are back where they were.
    EXPECT_EQ(pulse.volumes("spk"), "32768 32768");
    EXPECT_EQ(pulse.mute("spk"), "no");

    // The keyboard light joins the same bus after the first run, so the second run, with an
    // unchanged environment, must report it.
    DbusMock light(system, PrivateBus::Kind::System,
                   {"-t", OSTREL_SOURCE_DIR "/tests/e2e/levels/keyboard_light.py"});
    ASSERT_TRUE(light.ready("org.freedesktop.UPower"));
    EXPECT_NE(levelsLine(env).find(R"("keyboardBacklight":true)"), std::string::npos);
}

TEST(PodsSim, EightStoriesPassInAboutNineteenSeconds) {
    QTemporaryDir dir;
    const auto start = std::chrono::steady_clock::now();
    Program sim(binPath("ostrelisland"), {.args = {"--pods-sim"}, .env = quietEnv(dir), .limit = 60s});
    // The limit of 30 s holds for each line on its own, and the loop ends when no more lines come.
    // The whole list is compared, so order, wording and the closing total all count.
    std::vector<std::string> lines;
    while (auto line = sim.readLine(30s)) lines.push_back(*line);
    EXPECT_EQ(sim.wait(), 0);
    // 939 / 50 is about 18.8 s, so a run that ends before 18 s has not kept to the simulated
    // clock.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 18s) << "939 simulated seconds at 50 times";
    const std::vector<std::string> expected = {
        "ok   iPad takes them, the Mac's link flaps but its sound never moves: 0 cards",
        "ok   the Mac grabs them for under a second, the iPad takes them back: 0 cards",
        "ok   they move to the Mac and stay: 1 card (Joss's AirPods Pro)",
        "ok   back and forth between iPad and Mac within a minute: 1 card (Joss's AirPods Pro)",
        "ok   Mac sleeps on them and wakes on them: 0 cards",
        "ok   back on the Mac after ten minutes on the iPad: 2 cards (Joss's AirPods Pro)",
        "ok   taken away mid-settle, then handed back for good: 1 card (Joss's AirPods Pro)",
        "ok   wired headphones plugged in: 0 cards",
        "all 8 ok",
    };
    EXPECT_EQ(lines, expected);
}

// The normal island on a private X server with a white root, a private sound server and a system bus.
struct Desk {
    // The members are destroyed from the last to the first: the island ends before the sound
    // server, the bus, the folder and the X server it uses. On the white root, black at the probed
    // point comes from the island.
    XServer x{{"-wr"}};
    QTemporaryDir dir;
    PrivateBus system{PrivateBus::Kind::System};
    std::unique_ptr<PulseServer> pulse;
    std::unique_ptr<Program> island;

    // Reads the sound server's address through the pointer, which is empty until start() has
    // created it. This and xdotool() therefore need start() to come first.
    Env env() const {
        Env e = quietEnv(dir, system.env());
        e["DISPLAY"] = x.display();
        // Replaces the offscreen platform of the quiet environment, with which no window would
        // appear on the X server.
        e["QT_QPA_PLATFORM"] = "";
        e["PULSE_SERVER"] = pulse->address();
        return e;
    }
    // Empty when the island is up, else what did not start.
    std::string start(std::vector<PulseServer::Sink> sinks) {
        // The sound server is made before the checks and the island after them, because env()
        // needs the server's address and the island needs all three services.
        pulse = std::make_unique<PulseServer>(dir.path().toStdString(), std::move(sinks));
        if (!x.ok()) return "no X server";
        if (!system.ok()) return "no system bus";
        if (!pulse->ok()) return "no sound server";
        island = std::make_unique<Program>(binPath("ostrelisland"), Program::Options{.env = env(), .limit = 120s});
        // The first line must match exactly; of the second it is enough that it arrives. After
        // that the island's output is not read any further here.
        if (island->readLine() == R"({"e":"ready"})" && island->readLine().has_value()) return "";  // then "screens"
        return "no island: " + island->errors();
    }
    void xdotool(std::vector<std::string> args) {
        Program p(findTool("xdotool"), {.args = std::move(args), .env = env()});
        // Waiting for the tool to finish keeps the keys of successive calls in order.
        p.wait();
    }
    // Whether the island covers a point just below and beside its idle pill.
    bool beyondIdle() {
        const ScreenPicture screen = grabScreen(x.display());
        // An idle island leaves this point white and a card turns it black, which reads as 0. A
        // grab that returns no picture counts as not covered.
        return !screen.empty() && screen.at(752, 30) == 0;
    }
    // The log is read anew on every call, so this can be used as a condition for waitFor.
    bool logHas(const QString& line) const { return logOf(dir).contains(line); }
};

TEST(MediaKeys, StepTheDefaultSinkFromTheAimOrTheLiveLevel) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    REQUIRE_TOOL("dbus-daemon");
    REQUIRE_TOOL("pulseaudio");
    REQUIRE_TOOL("pactl");
    Desk desk;
    ASSERT_EQ(desk.start({{"spk", ""}}), "");
    PulseServer& pulse = *desk.pulse;
    ASSERT_EQ(pulse.pactl({"set-sink-volume", "spk", "32768"}), 0);
    // Both channels must show the value, since the sink lists one number for each.
    auto at = [&](const std::string& raw) {
        return waitFor([&] { return pulse.volumes("spk") == raw + " " + raw; }, 3s);
    };

    // One key press is a sixteenth of 65536, or 4096: 32768 - 4096 = 28672.
    desk.xdotool({"key", "XF86AudioLowerVolume"});
    EXPECT_TRUE(at("28672")) << pulse.volumes("spk");
    // With the modifiers a step is 65536 / 64 = 1024, so 28672 - 1024 = 27648.
    desk.xdotool({"key", "shift+alt+XF86AudioLowerVolume"});  // within 1.2 s: from the aim, in 64ths
    EXPECT_TRUE(at("27648")) << pulse.volumes("spk");

    ASSERT_EQ(pulse.pactl({"set-sink-volume", "spk", "30802"}), 0);
    // The pause is longer than the 1.2 s for which an aim holds, so the next key has to start from
    // the volume that pactl set.
    std::this_thread::sleep_for(1500ms);
    // 30802 is about 7.5 steps of 4096; it goes to the nearest, 8, and one up gives 9 × 4096 =
    // 36864. Starting from the old aim of 27648 would end lower.
    desk.xdotool({"key", "XF86AudioRaiseVolume"});  // from the live level, snapped onto the grid
    EXPECT_TRUE(at("36864")) << pulse.volumes("spk");

    ASSERT_EQ(pulse.pactl({"set-sink-volume", "spk", "39322"}), 0);
    ASSERT_EQ(pulse.pactl({"set-sink-mute", "spk", "1"}), 0);
    std::this_thread::sleep_for(1500ms);
    // The sink still holds 39322 under the mute. The key ignores that level and starts from zero,
    // so the sound comes back at 1 × 4096 and not at about 60 %.
    desk.xdotool({"key", "XF86AudioRaiseVolume"});  // up while muted: one step above zero
    EXPECT_TRUE(at("4096")) << pulse.volumes("spk");
    EXPECT_EQ(pulse.mute("spk"), "no");

    // Closing its input ends the island. The log is checked after the exit, when the run has
    // written all it had to write.
    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
    EXPECT_TRUE(desk.logHas("accessibility trusted at start: true")) << logOf(desk.dir).toStdString();
    EXPECT_TRUE(desk.logHas("key tap installed (volume settable: true, brightness: false, keyboard: false)"))
        << logOf(desk.dir).toStdString();
}

TEST(Cards, EarbudsThatStayAndAChargerPluggedInShowTheirCards) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("dbus-daemon");
    REQUIRE_TOOL("pulseaudio");
    REQUIRE_TOOL("pactl");
    REQUIRE_TOOL("gdbus");
    Desk desk;
    ASSERT_TRUE(desk.system.ok());
    // Both services are up before the desk starts, so the island finds them at once. The battery
    // begins as discharging, which makes the later change to false a charger being plugged in.
    DbusMock logind(desk.system, PrivateBus::Kind::System, {"-t", "logind"});
    DbusMock upower(desk.system, PrivateBus::Kind::System, {"-t", "upower", "-p", R"({"OnBattery": true})"});
    ASSERT_TRUE(logind.ready("org.freedesktop.login1"));
    ASSERT_TRUE(upower.ready("org.freedesktop.UPower"));
    const std::string daemon = "/org/freedesktop/UPower";
    ASSERT_TRUE(upower.call("org.freedesktop.UPower", daemon, "org.freedesktop.DBus.Mock.AddDischargingBattery",
                            {"BAT0", "Battery", "57.0", "3600"}));
    ASSERT_EQ(desk.start({{"speakers", "device.description=\"MacBook Air Speakers\""},
                          {"pods", "device.description=\"Joss's AirPods Pro\" device.bus=bluetooth"}}),
              "");
    // The sound output may be switched only after this line is logged; a move before it could pass
    // unnoticed by the watch.
    ASSERT_TRUE(waitFor([&] { return desk.logHas("airpods watch on"); }, 5s)) << logOf(desk.dir).toStdString();
    EXPECT_TRUE(desk.logHas("bluetooth not allowed: no AirPods card")) << logOf(desk.dir).toStdString();
    // The idle state is checked first, because a card already on the screen would make the checks
    // below pass without a cause.
    EXPECT_FALSE(desk.beyondIdle());

    // Plugged in: the charging card for about 2.8 s.
    ASSERT_TRUE(upower.call("org.freedesktop.UPower", daemon, "org.freedesktop.DBus.Properties.Set",
                            {"org.freedesktop.UPower", "OnBattery", "<false>"}));
    // Once the card is seen, the probe 1.5 s later falls within its 2.8 s, and it has to be gone
    // within the 3 s after that. The island is then idle again for the earbuds.
    EXPECT_TRUE(waitFor([&] { return desk.beyondIdle(); }, 1500ms));
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(desk.beyondIdle());
    EXPECT_TRUE(waitFor([&] { return !desk.beyondIdle(); }, 3s));

    // Earbuds taken back within 0.8 s: never a card.
    ASSERT_TRUE(desk.pulse->setDefault("pods"));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(desk.pulse->setDefault("speakers"));
    // No card may appear in 2.5 s, the same span that is enough below when the earbuds stay, so
    // the absence is not just a matter of looking too briefly.
    EXPECT_FALSE(waitFor([&] { return desk.beyondIdle(); }, 2500ms));

    // Earbuds that stay: the card within 2.5 s.
    ASSERT_TRUE(desk.pulse->setDefault("pods"));
    EXPECT_TRUE(waitFor([&] { return desk.beyondIdle(); }, 2500ms));

    desk.island->closeInput();
    EXPECT_EQ(desk.island->wait(), 0);
}

}  // namespace
