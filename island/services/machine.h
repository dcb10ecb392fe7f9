// The computer's own services of the normal island, built from their layers: the levels and their
// keys, the earbuds watch and the power watch.
#pragma once

#include <memory>

#include "island/platform/backlight.h"
#include "island/services/bt.h"
#include "island/services/keys.h"
#include "island/services/levels.h"
#include "island/services/power.h"

namespace ostrel {

class BluetoothBattery;
class Island;
class KeyboardLight;
class MediaKeys;
class OutputDevice;
class PowerSource;
class SleepWatch;

class Machine {
public:
    explicit Machine(Island& model);
    ~Machine();

    // The earbuds watch on the output and sleep, then the log lines of its start.
    void startEarbuds(SleepWatch& sleep);

private:
    std::unique_ptr<OutputDevice> output_;
    Backlight backlight_;
    std::unique_ptr<KeyboardLight> keyboardLight_;
    std::unique_ptr<MediaKeys> mediaKeys_;
    std::unique_ptr<BluetoothBattery> battery_;
    std::unique_ptr<PowerSource> powerSource_;
    Vol vol_;
    Bright bright_;
    KbdBright kbd_;

public:
    // After the layers above, which they use: members are made in the order they are declared.
    Keys keys;
    BT bt;
    BTAuth btAuth;
    Power power;
};

}  // namespace ostrel
