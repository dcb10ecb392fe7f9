// The computer's default sound output: what it is called, whether it is Bluetooth, its volume, and
// word when it changes.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace ostrel {

struct OutputRoute {
    QString name = QStringLiteral("This Mac");
    bool bluetooth = false;
    bool operator==(const OutputRoute&) const = default;
};

class OutputDevice {
public:
    virtual ~OutputDevice() = default;
    // The default output now; "This Mac" and not Bluetooth when it cannot be read.
    virtual OutputRoute current() = 0;
    // Its volume from 0 to 1, the average of its channels; 0 when it cannot be read.
    virtual double volume() = 0;
    // Sets every channel to this volume, clamped to 0 to 1; nothing when there is no output.
    virtual void setVolume(double volume) = 0;
    // Called on the main thread when the default output becomes another device.
    std::function<void()> onChange;
};

// The sound server through libpulse; without a server it logs once, reports "This Mac" and volume 0.
std::unique_ptr<OutputDevice> makeOutputDevice();

}  // namespace ostrel
