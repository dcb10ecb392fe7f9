// The battery read from UPower's devices and watched through their PropertiesChanged signals.
#include <QDBusObjectPath>
#include <QVariantMap>
#include <algorithm>

#include "dbus/org_freedesktop_dbus_properties.h"
#include "dbus/upower.h"
#include "dbus/values.h"
#include "island/core/main_queue.h"
#include "island/platform/power_source.h"

namespace ostrel {

namespace {

// Finds the battery by walking the daemon's device list, and combines its percentage with the
// daemon's own word on whether the computer runs on battery. Each read repeats the search, so a
// battery that is gone gives nullopt. watch listens to both the daemon and the battery, and their
// signals share one flag, so a burst ends in a single callback through the main queue.
const QString deviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
constexpr double batteryType = 2;
// Milliseconds for a single bus call; one read makes several.
constexpr int answerMs = 1000;

class UPowerSource : public QObject, public PowerSource {
public:
    explicit UPowerSource(const QDBusConnection& bus) : bus_(bus), daemon_(bus) { daemon_.setTimeout(answerMs); }

    std::optional<PowerReading> read() override {
        const QString path = battery();
        if (path.isEmpty()) return std::nullopt;
        const double percent = dbus::numberOf(deviceProperties(path).value(QStringLiteral("Percentage"))).value_or(0);
        PowerReading reading;
        // The cast drops the fraction, so 57.9 reads as 57; a percentage that could not be read
        // has already become 0.
        reading.current = qint64(std::clamp(percent, 0.0, 100.0));
        reading.maximum = 100;
        std::optional<bool> onBattery = dbus::booleanOf(daemon_.property("OnBattery"));
        // True only when the daemon plainly answered that it is not on battery; no answer counts
        // as no charger.
        reading.ac = onBattery.has_value() && !*onBattery;
        return reading;
    }

    void watch(std::function<void()> changed) override {
        changed_ = std::move(changed);
        listen(daemon_.path());
        if (QString path = battery(); !path.isEmpty()) listen(path);
    }

private:
    QVariantMap deviceProperties(const QString& path) {
        OrgFreedesktopDBusPropertiesInterface properties(dbus::upowerService(), path, bus_);
        properties.setTimeout(answerMs);
        QDBusPendingReply<QVariantMap> reply = properties.GetAll(deviceInterface);
        reply.waitForFinished();
        // A failed or timed-out call gives an empty map, which callers see as missing values.
        return reply.isValid() ? reply.value() : QVariantMap();
    }

    // The first device that is a battery powering the computer; empty when there is none.
    QString battery() {
        QDBusPendingReply<QList<QDBusObjectPath>> devices = daemon_.EnumerateDevices();
        devices.waitForFinished();
        if (!devices.isValid()) return {};
        for (const QDBusObjectPath& path : devices.value()) {
            const QVariantMap device = deviceProperties(path.path());
            // An empty optional equals no number, so a device whose type is unreadable is passed
            // over. PowerSupply rules out batteries of peripherals such as a wireless mouse.
            if (dbus::numberOf(device.value(QStringLiteral("Type"))) == batteryType &&
                dbus::booleanOf(device.value(QStringLiteral("PowerSupply"))).value_or(false))
                return path.path();
        }
        return {};
    }

    void listen(const QString& path) {
        auto* properties = new OrgFreedesktopDBusPropertiesInterface(dbus::upowerService(), path, bus_, this);
        connect(properties, &OrgFreedesktopDBusPropertiesInterface::PropertiesChanged, this, [this] {
            // Several properties usually change together: one look at them is enough.
            if (posted_) return;
            posted_ = true;
            // The posted call can outlive this object; alive_ expires with it, so the check comes
            // before any member is touched.
            post([this, alive = std::weak_ptr<int>(alive_)] {
                if (alive.expired()) return;
                // Cleared before the callback, so a change that arrives while it runs posts
                // another look.
                posted_ = false;
                if (changed_) changed_();
            });
        });
    }

    QDBusConnection bus_;
    dbus::UPower daemon_;
    std::function<void()> changed_;
    bool posted_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace

std::unique_ptr<PowerSource> makePowerSource(QDBusConnection systemBus) {
    return std::make_unique<UPowerSource>(systemBus);
}

}  // namespace ostrel
