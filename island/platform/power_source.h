// The computer's battery and charger: one reading, and word when either changes.
#pragma once

#include <QDBusConnection>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

namespace ostrel {

// What the battery says of itself: how full it is of how much, and whether the charger powers us.
struct PowerReading {
    qint64 current = 0;
    qint64 maximum = 100;
    bool ac = false;
    bool operator==(const PowerReading&) const = default;
};

class PowerSource {
public:
    virtual ~PowerSource() = default;
    // The battery now; nothing when the computer has none.
    virtual std::optional<PowerReading> read() = 0;
    // Starts the watch: from then on, one call on the main thread for each run of changes.
    virtual void watch(std::function<void()> changed) = 0;
};

// UPower on the system bus: the first power-supply battery, its percent of 100 and the daemon's
// OnBattery. Every call waits at most a second.
std::unique_ptr<PowerSource> makePowerSource(QDBusConnection systemBus = QDBusConnection::systemBus());

}  // namespace ostrel
