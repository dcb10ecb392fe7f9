// Battery levels of connected Bluetooth devices, found by their name.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <memory>
#include <optional>

namespace ostrel {

class BluetoothBattery {
public:
    virtual ~BluetoothBattery() = default;
    // Whether the Bluetooth service runs at all.
    virtual bool present() = 0;
    // The battery percent (0 to 100) of the first connected device whose alias, else name, is exactly
    // this; nothing when no such device reports one.
    virtual std::optional<int> percent(const QString& deviceName) = 0;
};

// BlueZ on the system bus: its object list, Device1 and Battery1. It is never started by us, and every
// call waits at most a second.
std::unique_ptr<BluetoothBattery> makeBluetoothBattery(QDBusConnection systemBus = QDBusConnection::systemBus());

}  // namespace ostrel
