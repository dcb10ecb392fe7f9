// The keyboard's backlight: its steps and the step it is on.
#pragma once

#include <QDBusConnection>
#include <memory>

namespace ostrel {

class KeyboardLight {
public:
    virtual ~KeyboardLight() = default;
    // The brightest step; 0 or less when there is no keyboard light (or nobody answers).
    virtual int maximum() = 0;
    // The step it is on; 0 when it cannot be read.
    virtual int brightness() = 0;
    virtual void setBrightness(int step) = 0;
};

// UPower's KbdBacklight on the system bus; every call waits at most a second.
std::unique_ptr<KeyboardLight> makeKeyboardLight(QDBusConnection systemBus = QDBusConnection::systemBus());

}  // namespace ostrel
