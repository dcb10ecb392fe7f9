// For tests: a Bluetooth service with a table of connected devices and their battery percents.
#pragma once

#include <QMap>

#include "island/platform/bluetooth_battery.h"

namespace ostrel {

class FakeBluetoothBattery : public BluetoothBattery {
public:
    bool running = true;
    QMap<QString, int> percents;  // connected devices that report a battery

    bool present() override { return running; }
    std::optional<int> percent(const QString& deviceName) override {
        if (!running || !percents.contains(deviceName)) return std::nullopt;
        return percents.value(deviceName);
    }
};

}  // namespace ostrel
