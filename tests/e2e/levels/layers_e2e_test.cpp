// The layers of the levels, earbuds and power against stand-in services on a private system bus: the
// backlight through logind, the keyboard light and the battery through UPower, earbuds through BlueZ.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <csignal>

#include "dbus_mock.h"
#include "island/core/log_fixture.h"
#include "island/platform/backlight.h"
#include "island/platform/bluetooth_battery.h"
#include "island/platform/backlight_fake.h"
#include "island/platform/keyboard_light.h"
#include "island/platform/power_source.h"
#include "private_bus.h"
#include "program.h"
#include "tools.h"

using namespace e2e;

using namespace ostrel;

namespace {

// QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so all of them
// are static. The first call creates the one instance and later calls return it.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "e2e_levels_layers_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Delivers Qt events for the whole span and does not stop early, so a test can also notice a
// callback that comes once too often.
void spinFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns at once when nothing is pending; the short sleep keeps the loop
        // from taking a whole core.
        QThread::msleep(5);
    }
}

// A private system bus, our own connection to it, and the log in a private folder.
class SystemBus : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_TOOL("dbus-daemon");
        REQUIRE_TOOL("gdbus");
        // The application object must exist before D-Bus is used, since signals are delivered
        // through its event loop.
        app();
        ASSERT_TRUE(bus.ok());
    }
    // This runs before the members are destroyed, while the bus is still there. Every test uses
    // the same connection name, so a connection left open would be handed to the next test, still
    // tied to the old bus.
    void TearDown() override { QDBusConnection::disconnectFromBus(connectionName); }
    QDBusConnection connection() {
        // Qt returns the existing connection for a name it already knows, so repeated calls within
        // a test share one connection.
        return QDBusConnection::connectToBus(QString::fromStdString(bus.address()), connectionName);
    }
    // Gives null when the service does not become ready under the name, so callers assert the
    // pointer before using it.
    std::unique_ptr<DbusMock> mock(std::vector<std::string> args, const std::string& name) {
        auto m = std::make_unique<DbusMock>(bus, PrivateBus::Kind::System, std::move(args));
        return m->ready(name) ? std::move(m) : nullptr;
    }
    QString logText() { return log.text(); }

    PrivateBus bus{PrivateBus::Kind::System};
    LogFolder log;
    const QString connectionName = QStringLiteral("levels-layers-test");
};

TEST_F(SystemBus, BrightnessGoesToLogindForOurSession) {
    Program logind("/usr/bin/python3",
                   {.args = {OSTREL_SOURCE_DIR "/tests/e2e/effects/fake_desktop.py", bus.address(), "logind"},
                    .limit = 60s});
    // The script announces itself before the backlight is made, so the session lookup finds a
    // service that answers. Afterwards it prints a line for each call it receives, and the test
    // reads these in order.
    ASSERT_EQ(logind.readLine(20s), "ready");
    FakeBacklightTree tree;
    tree.add("intel_backlight", "raw", "120", "480");
    Backlight backlight(makeLogindBrightness(connection()), tree.path());
    EXPECT_TRUE(backlight.works());
    EXPECT_EQ(logind.readLine(), "by-pid " + std::to_string(getpid()));
    // The levels are scaled by the maximum of 480 from the folder: 0.5 × 480 = 240 and 1 × 480 =
    // 480.
    backlight.setLevel(0.5);
    backlight.setLevel(1);
    EXPECT_EQ(logind.readLine(), "brightness /org/freedesktop/login1/session/_31 backlight intel_backlight 240");
    EXPECT_EQ(logind.readLine(), "brightness /org/freedesktop/login1/session/_31 backlight intel_backlight 480");
    // Late replies get time to arrive, so that an error they might log is there before the log is
    // checked. The level is still 120 / 480 = 0.25.
    spinFor(200ms);
    EXPECT_EQ(backlight.level(), 0.25) << "the folder itself is never written";
    EXPECT_EQ(logText(), "");
    logind.kill(SIGTERM);
}

TEST_F(SystemBus, WithoutLogindThereIsNoBrightness) {
    FakeBacklightTree tree;
    // The folder is the same as in the test with logind, so the missing service is the one reason
    // for works() to be false.
    tree.add("intel_backlight", "raw", "120", "480");
    Backlight backlight(makeLogindBrightness(connection()), tree.path());
    EXPECT_FALSE(backlight.works());
    backlight.setLevel(0.5);
    EXPECT_FALSE(backlight.works());
    // Two questions and one attempt to set the level leave a single line in the log, not one each.
    EXPECT_EQ(logText().count("backlight: logind knows no session of ours"), 1) << logText().toStdString();
}

TEST_F(SystemBus, TheKeyboardLightIsUPowersKbdBacklight) {
    // Nothing owns the UPower name on this bus yet, so both values read 0. A new object is made
    // once the service is up.
    std::unique_ptr<KeyboardLight> none = makeKeyboardLight(connection());
    EXPECT_EQ(none->maximum(), 0);
    EXPECT_EQ(none->brightness(), 0);

    auto upower = mock({"-t", OSTREL_SOURCE_DIR "/tests/e2e/levels/keyboard_light.py", "-p", R"({"max": 3})"},
                       "org.freedesktop.UPower");
    ASSERT_TRUE(upower);
    std::unique_ptr<KeyboardLight> light = makeKeyboardLight(connection());
    EXPECT_EQ(light->maximum(), 3);
    // The 1 is not set in this test; it is what the service reports before anything is written.
    // After the write the value is read back through the interface.
    EXPECT_EQ(light->brightness(), 1);
    light->setBrightness(2);
    EXPECT_EQ(light->brightness(), 2);
}

TEST_F(SystemBus, EarbudsBatteryIsTheConnectedDevicesOwn) {
    std::unique_ptr<BluetoothBattery> absent = makeBluetoothBattery(connection());
    EXPECT_FALSE(absent->present());
    EXPECT_EQ(absent->percent("Joss's AirPods Pro"), std::nullopt);

    auto bluez = mock({"-t", "bluez5"}, "org.bluez");
    ASSERT_TRUE(bluez);
    const std::string mockIface = "org.bluez.Mock";
    // The adapter comes first because the devices are added under it.
    ASSERT_TRUE(bluez->call("org.bluez", "/", mockIface + ".AddAdapter", {"hci0", "my-computer"}));
    // Just the first device is both connected and equipped with a battery. Each of the others
    // lacks one of the two, so a result for either would show which condition was missed.
    struct Device {
        std::string address, alias;
        bool connected;
        int percent;  // -1: no battery
    } devices[] = {{"11:22:33:44:55:01", "Joss's AirPods Pro", true, 80},
                   {"11:22:33:44:55:02", "Idle Buds", false, 60},
                   {"11:22:33:44:55:03", "Plain Buds", true, -1}};
    for (const Device& d : devices) {
        ASSERT_TRUE(bluez->call("org.bluez", "/", mockIface + ".AddDevice", {"hci0", d.address, d.alias}));
        std::string path = "/org/bluez/hci0/dev_" + d.address;
        // Object paths allow no colons, so 11:22:33:44:55:01 ends up as dev_11_22_33_44_55_01. The
        // rest of the path has none to replace.
        std::replace(path.begin(), path.end(), ':', '_');
        if (d.connected) {
            ASSERT_TRUE(bluez->call("org.bluez", "/", mockIface + ".ConnectDevice", {"hci0", d.address}));
        }
        if (d.percent >= 0) {
            // The value is written with its type, as "<byte 80>", because a bare number would be
            // sent as a 32-bit integer. A device with -1 never gets the battery interface.
            ASSERT_TRUE(bluez->call("org.bluez", path, "org.freedesktop.DBus.Mock.AddProperty",
                                    {"org.bluez.Battery1", "Percentage", "<byte " + std::to_string(d.percent) + ">"}));
        }
    }
    std::unique_ptr<BluetoothBattery> battery = makeBluetoothBattery(connection());
    EXPECT_TRUE(battery->present());
    EXPECT_EQ(battery->percent("Joss's AirPods Pro"), 80);
    EXPECT_EQ(battery->percent("Idle Buds"), std::nullopt) << "not connected";
    EXPECT_EQ(battery->percent("Plain Buds"), std::nullopt) << "no battery";
    EXPECT_EQ(battery->percent("joss's airpods pro"), std::nullopt) << "names compare exactly";
}

TEST_F(SystemBus, TheBatteryIsUPowersAndOneFlipCallsBackOnce) {
    std::unique_ptr<PowerSource> absent = makePowerSource(connection());
    EXPECT_EQ(absent->read(), std::nullopt);

    auto upower = mock({"-t", "upower", "-p", R"({"OnBattery": false})"}, "org.freedesktop.UPower");
    ASSERT_TRUE(upower);
    const std::string daemon = "/org/freedesktop/UPower";
    // This one object is used to the end of the test, so each read has to pick up devices added
    // after it was made.
    std::unique_ptr<PowerSource> power = makePowerSource(connection());
    EXPECT_EQ(power->read(), std::nullopt) << "no battery yet";
    ASSERT_TRUE(upower->call("org.freedesktop.UPower", daemon, "org.freedesktop.DBus.Mock.AddAC", {"ac", "Mains"}));
    EXPECT_EQ(power->read(), std::nullopt) << "a charger is no battery";
    ASSERT_TRUE(upower->call("org.freedesktop.UPower", daemon, "org.freedesktop.DBus.Mock.AddDischargingBattery",
                             {"BAT0", "Battery", "57.9", "3600"}));
    // 57.9 loses its fraction and becomes 57. The last field is the opposite of OnBattery: true
    // while that is false, and false after the flip below.
    EXPECT_EQ(power->read(), (PowerReading{57, 100, true}));

    int changes = 0;
    power->watch([&] { ++changes; });
    ASSERT_TRUE(upower->call("org.freedesktop.UPower", daemon, "org.freedesktop.DBus.Properties.Set",
                             {"org.freedesktop.UPower", "OnBattery", "<true>"}));
    // The callback can run only while events are processed. Waiting the full half second also
    // shows that one flip does not call back twice.
    spinFor(500ms);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(power->read(), (PowerReading{57, 100, false}));
    ASSERT_TRUE(upower->call("org.freedesktop.UPower", "/org/freedesktop/UPower/devices/BAT0",
                             "org.freedesktop.DBus.Mock.SetDeviceProperties",
                             {"/org/freedesktop/UPower/devices/BAT0", "{'Percentage': <130.0>}"}));
    spinFor(500ms);
    EXPECT_EQ(changes, 2) << "the battery's own changes count too";
    EXPECT_EQ(power->read(), (PowerReading{100, 100, false})) << "kept to a hundred";
}

}  // namespace
