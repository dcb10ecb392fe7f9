// The session lock, screenshot portal and player raise against stand-in services on private buses,
// and the output volume and mute against a private sound server.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <csignal>
#include <cstring>

#include "island/core/log_fixture.h"
#include "island/platform/output_device.h"
#include "island/platform/player_raise.h"
#include "island/platform/screenshot_portal.h"
#include "island/platform/session_lock.h"
#include "private_bus.h"
#include "program.h"
#include "pulse_server.h"
#include "tools.h"

using namespace e2e;
using namespace ostrel;

namespace {

QCoreApplication& app() {
    // QCoreApplication keeps references to argc and argv, so they have to live as long as the
    // static instance does.
    static int argc = 1;
    static char name[] = "e2e_effects_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

bool spinUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit = 10s) {
    app();
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        // The clock is looked at only after ready() has said no, so a condition that already holds
        // succeeds whatever the limit.
        if (std::chrono::steady_clock::now() > end) return false;
        // processEvents returns at once when nothing is pending; the sleep after it keeps the loop
        // from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// A private bus, a stand-in service on it and our own connection to it; the log goes to a private folder.
class Desktop : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_TOOL("dbus-daemon");
        // Set before start(), so that even a failure of the first call is logged in the folder
        // logged() reads.
        qputenv("PELLORAN_SUPPORT", logDir.path().toUtf8());
        app();
    }
    void TearDown() override {
        // Qt keeps connections by name. Without this, the next connectToBus with the same name
        // would return the connection to the old bus.
        QDBusConnection::disconnectFromBus(connectionName);
        stopFake();
        qunsetenv("PELLORAN_SUPPORT");
    }
    void stopFake() {
        if (fake) fake->kill(SIGTERM), fake->wait(5s);
        fake.reset();
    }

    // Starts the stand-in (unless role is empty) and connects; false when either fails.
    bool start(PrivateBus::Kind kind, const std::string& role, std::vector<std::string> args = {}) {
        // A second start() replaces the bus here, which ends the previous daemon.
        bus = std::make_unique<PrivateBus>(kind);
        if (!bus->ok()) return false;
        if (!role.empty()) {
            // Put in front of the caller's arguments, so the script sees its bus address, then the
            // role, then options such as --no-pid-session.
            args.insert(args.begin(),
                        {OSTREL_SOURCE_DIR "/tests/e2e/effects/fake_desktop.py", bus->address(), role});
            fake =
                std::make_unique<Program>("/usr/bin/python3", Program::Options{.args = args, .limit = 60s});
            // Waiting for this line keeps requests from being sent too early, and consumes it, so
            // later readLine() calls see only what the requests caused.
            if (fake->readLine(20s) != "ready") return false;
        }
        return connection().isConnected();
    }
    // Opens the connection on the first call and returns the same one afterwards, because the name
    // is already known to Qt.
    QDBusConnection connection() {
        return QDBusConnection::connectToBus(QString::fromStdString(bus->address()), connectionName);
    }
    QString logged() { return logText(logDir.path()); }

    QTemporaryDir logDir;
    const QString connectionName = QStringLiteral("effects-test");
    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<Program> fake;
};

TEST_F(Desktop, LockAsksLogindForTheSessionOfThisProcess) {
    ASSERT_TRUE(start(PrivateBus::Kind::System, "logind"));
    // Empty means no answer yet, which keeps a pending call apart from one that answered false.
    std::optional<bool> locked;
    // The SessionLock is a temporary, gone before spinUntil() runs, so the answer must not depend
    // on the object still existing.
    SessionLock(connection()).lock([&](bool ok) { locked = ok; });
    ASSERT_TRUE(spinUntil([&] { return locked.has_value(); }));
    EXPECT_TRUE(*locked);
    // The code under test runs inside the test program, so the process id it asks about is our
    // own.
    EXPECT_EQ(fake->readLine(), "by-pid " + std::to_string(getpid()));
    EXPECT_EQ(fake->readLine(), "locked /org/freedesktop/login1/session/_31");
}

TEST_F(Desktop, LockOutsideAnySessionUsesTheSessionOfTheEnvironment) {
    ASSERT_TRUE(start(PrivateBus::Kind::System, "logind", {"--no-pid-session"}));
    qputenv("XDG_SESSION_ID", "c7");
    std::optional<bool> locked;
    SessionLock(connection()).lock([&](bool ok) { locked = ok; });
    ASSERT_TRUE(spinUntil([&] { return locked.has_value(); }));
    qunsetenv("XDG_SESSION_ID");
    EXPECT_TRUE(*locked);
    // The order matters: the process id is tried first, and the session id from the environment
    // only after that lookup failed.
    EXPECT_EQ(fake->readLine(), "by-pid " + std::to_string(getpid()));
    EXPECT_EQ(fake->readLine(), "by-id c7");
    EXPECT_EQ(fake->readLine(), "locked /org/freedesktop/login1/session/c7");
}

TEST_F(Desktop, LockWithoutLogindOrSessionFailsWithOneLogLine) {
    ASSERT_TRUE(start(PrivateBus::Kind::System, "logind", {"--no-pid-session"}));
    // An id inherited from the developer's own session would otherwise serve as the fallback and
    // make the lock succeed.
    qunsetenv("XDG_SESSION_ID");
    std::optional<bool> locked;
    SessionLock(connection()).lock([&](bool ok) { locked = ok; });
    ASSERT_TRUE(spinUntil([&] { return locked.has_value(); }));
    EXPECT_FALSE(*locked);
    EXPECT_EQ(fake->readLine(), "by-pid " + std::to_string(getpid()));
    EXPECT_FALSE(fake->readLine(500ms));  // nothing was locked
    // The second half needs a new bus under the same connection name, so the old connection has to
    // be dropped before start().
    QDBusConnection::disconnectFromBus(connectionName);
    stopFake();

    // An empty role gives a running bus with no logind on it.
    ASSERT_TRUE(start(PrivateBus::Kind::System, ""));
    locked.reset();
    SessionLock(connection()).lock([&](bool ok) { locked = ok; });
    ASSERT_TRUE(spinUntil([&] { return locked.has_value(); }));
    EXPECT_FALSE(*locked);
    // Both halves write to the same log folder, so one line for each failed lock makes two.
    EXPECT_EQ(logged().count("session lock: "), 2) << logged().toStdString();
}

TEST_F(Desktop, ScreenshotAsksThePortalInteractively) {
    ASSERT_TRUE(start(PrivateBus::Kind::Session, "portal"));
    std::optional<bool> asked;
    ScreenshotPortal(connection()).ask([&](bool ok) { asked = ok; });
    ASSERT_TRUE(spinUntil([&] { return asked.has_value(); }));
    EXPECT_TRUE(*asked);
    EXPECT_EQ(fake->readLine(), "screenshot interactive");
    EXPECT_EQ(logged(), "");
}

TEST_F(Desktop, ScreenshotWithoutPortalLogsOneLine) {
    ASSERT_TRUE(start(PrivateBus::Kind::Session, ""));
    std::optional<bool> asked;
    ScreenshotPortal(connection()).ask([&](bool ok) { asked = ok; });
    ASSERT_TRUE(spinUntil([&] { return asked.has_value(); }));
    EXPECT_FALSE(*asked);
    EXPECT_EQ(logged().count("screenshot: no screenshot portal answers"), 1) << logged().toStdString();
}

TEST_F(Desktop, RaiseFindsThePlayerByBusNameOrDesktopEntry) {
    // Each argument is a bus name and its desktop entry. The third lies outside the
    // org.mpris.MediaPlayer2 names, so raise("x") must fail although the entry matches.
    ASSERT_TRUE(start(PrivateBus::Kind::Session, "mpris",
                      {"org.mpris.MediaPlayer2.vlc.instance4711=vlc",
                       "org.mpris.MediaPlayer2.spotify=com.spotify.Client", "org.example.NotAPlayer=x"}));
    PlayerRaise players(connection());
    EXPECT_TRUE(players.raise("VLC"));  // the instance suffix is no part of the id
    EXPECT_EQ(fake->readLine(), "raised org.mpris.MediaPlayer2.vlc.instance4711");
    // Only the desktop entry can match here, since the bus name gives the id "spotify"; the
    // lower-case c shows that case is ignored.
    EXPECT_TRUE(players.raise("com.spotify.client"));
    EXPECT_EQ(fake->readLine(), "raised org.mpris.MediaPlayer2.spotify");
    EXPECT_FALSE(players.raise("com.apple.Music"));
    EXPECT_FALSE(players.raise("x"));
    EXPECT_FALSE(players.raise(""));
    EXPECT_FALSE(fake->readLine(500ms));
}

TEST(PlayerIds, InstanceSuffixesAreRemoved) {
    // Only a trailing instance part is cut: "instancer" merely begins like one and stays whole,
    // and dots inside an id are kept. A name without the player prefix, or with nothing after it,
    // gives an empty id.
    const std::pair<const char*, const char*> cases[] = {
        {"org.mpris.MediaPlayer2.vlc", "vlc"},
        {"org.mpris.MediaPlayer2.vlc.instance7389", "vlc"},
        {"org.mpris.MediaPlayer2.firefox.instance_1_84", "firefox"},
        {"org.mpris.MediaPlayer2.org.gnome.Rhythmbox3", "org.gnome.Rhythmbox3"},
        {"org.mpris.MediaPlayer2.instancer", "instancer"},
        {"org.mpris.Other.vlc", ""},
        {"org.mpris.MediaPlayer2", ""},
    };
    for (auto [name, id] : cases) EXPECT_EQ(playerIdOfBusName(name), id) << name;
}

// A private pulseaudio with one stereo null sink as the default output.
class SoundServer : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_TOOL("pulseaudio");
        REQUIRE_TOOL("pactl");
        pulse = std::make_unique<PulseServer>(dir.path().toStdString(),
                                              std::vector<PulseServer::Sink>{{"speakers", ""}});
        ASSERT_TRUE(pulse->ok());
        // Has to be set before makeOutputDevice(), or the device would look for the user's own
        // sound server.
        qputenv("PULSE_SERVER", QByteArray::fromStdString(pulse->address()));
        qputenv("PELLORAN_SUPPORT", dir.path().toUtf8());
    }
    void TearDown() override {
        qunsetenv("PULSE_SERVER");
        qunsetenv("PELLORAN_SUPPORT");
    }

    // Declared before the server, so the server is stopped before its folder is deleted.
    QTemporaryDir dir;
    std::unique_ptr<PulseServer> pulse;
};

TEST_F(SoundServer, VolumeIsTheChannelAverageAndSetsEveryChannel) {
    std::unique_ptr<OutputDevice> device = makeOutputDevice();
    EXPECT_TRUE(device->settable());
    ASSERT_EQ(pulse->pactl({"set-sink-volume", "speakers", "13107", "26214"}), 0);
    // Full volume is 65536, so the channels stand at about 0.2 and 0.4 and their average is 0.3.
    // The tolerance covers the rounding to whole steps.
    EXPECT_NEAR(device->volume(), 0.3, 0.0001);
    // Sixteenths are exact both ways.
    for (int n : {0, 1, 7, 9, 16}) {
        device->setVolume(n / 16.0);
        // For n = 7, 7/16 of 65536 is 28672, which is 7 * 4096, so the comparisons need no
        // tolerance.
        EXPECT_EQ(pulse->volumes("speakers"), std::to_string(n * 4096) + " " + std::to_string(n * 4096));
        EXPECT_EQ(device->volume(), n / 16.0);
    }
    device->setVolume(1.7);  // clamped: never louder than the output's full volume
    EXPECT_EQ(pulse->volumes("speakers"), "65536 65536");
    device->setVolume(-0.2);
    EXPECT_EQ(pulse->volumes("speakers"), "0 0");
    // Not a number must not raise the volume: the sink stays at the 0 set just before.
    device->setVolume(std::nan(""));
    EXPECT_EQ(pulse->volumes("speakers"), "0 0");
    ASSERT_EQ(pulse->pactl({"set-sink-volume", "speakers", "150%"}), 0);
    EXPECT_EQ(device->volume(), 1) << "louder than full reads as full";
}

TEST_F(SoundServer, MuteIsReadAndWrittenOnTheDefaultSink) {
    std::unique_ptr<OutputDevice> device = makeOutputDevice();
    EXPECT_FALSE(device->muted());
    device->setMuted(true);
    EXPECT_EQ(pulse->mute("speakers"), "yes");
    EXPECT_TRUE(device->muted());
    // Changed behind the device's back, so the next read shows that it asks the server instead of
    // remembering what it wrote.
    ASSERT_EQ(pulse->pactl({"set-sink-mute", "speakers", "0"}), 0);
    EXPECT_FALSE(device->muted());
}

TEST(NoSoundServer, ThisMacAtZeroNotSettableAndNoServerStarted) {
    QTemporaryDir dir;
    const QByteArray home = qgetenv("HOME"), runtime = qgetenv("XDG_RUNTIME_DIR");
    // With no server named, libpulse would look in the runtime folder and could start one there.
    qunsetenv("PULSE_SERVER");
    qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
    qputenv("HOME", dir.path().toUtf8());
    qputenv("PELLORAN_SUPPORT", dir.path().toUtf8());
    std::unique_ptr<OutputDevice> device = makeOutputDevice();
    // Without a server both setters must have no effect, so the volume still reads 0 and the mute
    // false afterwards.
    device->setVolume(0.5);
    device->setMuted(true);
    EXPECT_EQ(device->volume(), 0);
    EXPECT_FALSE(device->muted());
    EXPECT_FALSE(device->settable());
    EXPECT_EQ(device->current().name, "This Mac");
    EXPECT_FALSE(QFile::exists(dir.filePath("pulse/native"))) << "a sound server was started";
    qunsetenv("PELLORAN_SUPPORT");
    for (auto [name, value] : {std::pair{"HOME", home}, std::pair{"XDG_RUNTIME_DIR", runtime}}) {
        // A null value means the variable was not set at all; putting it back as an empty string
        // would leave it set.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

TEST(SilentSoundServer, GivesUpAfterASecond) {
    // A socket that takes the connection and never answers.
    QTemporaryDir dir;
    const std::string path = dir.filePath("silent").toStdString();
    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and the copy stops one byte short, so the path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections from the backlog without accept(), so the client gets
    // connected and then waits for a reply.
    ASSERT_EQ(::listen(listener, 4), 0);
    qputenv("PULSE_SERVER", QByteArray::fromStdString("unix:" + path));
    qputenv("PELLORAN_SUPPORT", dir.path().toUtf8());
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<OutputDevice> device = makeOutputDevice();
    EXPECT_EQ(device->current().name, "This Mac");
    EXPECT_FALSE(device->settable());
    // Three seconds leave room for a slow machine around the one-second limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    qunsetenv("PULSE_SERVER");
    qunsetenv("PELLORAN_SUPPORT");
    ::close(listener);
}

}  // namespace
