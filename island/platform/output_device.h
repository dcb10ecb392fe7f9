// The computer's default sound output: what it is called, whether it is Bluetooth, its volume and
// mute, and word when it changes.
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

// Nothing is cached: every call asks for the default output as it is now.
class OutputDevice {
public:
    virtual ~OutputDevice() = default;
    // The default output now; "This Mac" and not Bluetooth when it cannot be read.
    virtual OutputRoute current() = 0;
    // Its volume from 0 to 1, the average of its channels (louder than full reads 1); 0 when it cannot
    // be read.
    virtual double volume() = 0;
    // Sets every channel to this volume, clamped to 0 to 1; nothing for a value that is not finite or
    // when there is no output.
    virtual void setVolume(double volume) = 0;
    // False when it cannot be read or the output has no mute.
    virtual bool muted() = 0;
    virtual void setMuted(bool muted) = 0;
    // Whether the volume can be changed at all.
    virtual bool settable() = 0;
    // Called on the main thread when the default output becomes another device.
    std::function<void()> onChange;
};

// The sound server through libpulse, never started by us; each call waits at most a second for it.
// Without a server it logs once, reports "This Mac", volume 0, not muted and not settable.
std::unique_ptr<OutputDevice> makeOutputDevice();

}  // namespace ostrel
