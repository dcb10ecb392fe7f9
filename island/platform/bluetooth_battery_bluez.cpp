// Bluetooth battery levels from BlueZ's managed objects.
#include <algorithm>

#include "dbus/bus.h"
#include "dbus/org_freedesktop_dbus_objectmanager.h"
#include "dbus/types.h"
#include "dbus/values.h"
#include "island/platform/bluetooth_battery.h"

namespace ostrel {

namespace {

// Answers each battery query from the bus with blocking calls and keeps no results between
// queries. The bus daemon is first asked whether the service has an owner, and only then are its
// managed objects fetched. The level comes from the same object as the connected device whose name
// matched.
const QString bluez = QStringLiteral("org.bluez");
constexpr int answerMs = 1000;

// Name counts only when Alias is empty. A device with neither matches nothing, not even an empty
// wanted name.
bool isNamed(const QVariantMap& device, const QString& wanted) {
    QString name = dbus::textOf(device.value(QStringLiteral("Alias")));
    if (name.isEmpty()) name = dbus::textOf(device.value(QStringLiteral("Name")));
    return !name.isEmpty() && name == wanted;
}

class BluezBattery : public BluetoothBattery {
public:
    // QtDBus can unpack a reply of custom types only once they are registered, so this comes
    // before any call.
    explicit BluezBattery(QDBusConnection bus) : bus_(std::move(bus)) { dbus::registerTypes(); }

    // Asked first, so that a call never starts a Bluetooth service that is not running.
    bool present() override {
        dbus::BusDaemon daemon(bus_);
        daemon.setTimeout(answerMs);
        QDBusPendingReply<bool> owned = daemon.NameHasOwner(bluez);
        owned.waitForFinished();
        // An error or a timeout counts as not running.
        return owned.isValid() && owned.value();
    }

    std::optional<int> percent(const QString& deviceName) override {
        if (!present()) return std::nullopt;
        OrgFreedesktopDBusObjectManagerInterface manager(bluez, QStringLiteral("/"), bus_);
        manager.setTimeout(answerMs);
        QDBusPendingReply<dbus::ManagedObjects> objects = manager.GetManagedObjects();
        objects.waitForFinished();
        if (!objects.isValid()) return std::nullopt;
        for (const dbus::InterfaceProperties& interfaces : objects.value()) {
            const QVariantMap device = interfaces.value(QStringLiteral("org.bluez.Device1"));
            // An object without Device1 gives an empty map here, so it counts as not connected and
            // is passed over.
            if (!dbus::booleanOf(device.value(QStringLiteral("Connected"))).value_or(false) ||
                !isNamed(device, deviceName))
                continue;
            std::optional<double> level = dbus::numberOf(
                interfaces.value(QStringLiteral("org.bluez.Battery1")).value(QStringLiteral("Percentage")));
            // The first match ends the search, even if a later device of the same name reports a
            // level.
            if (!level) return std::nullopt;
            // Clamped before the conversion, which drops any fraction: 79.9 becomes 79.
            return int(std::clamp(*level, 0.0, 100.0));
        }
        return std::nullopt;
    }

private:
    QDBusConnection bus_;
};

}  // namespace

std::unique_ptr<BluetoothBattery> makeBluetoothBattery(QDBusConnection systemBus) {
    return std::make_unique<BluezBattery>(std::move(systemBus));
}

}  // namespace ostrel
