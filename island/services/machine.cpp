// The normal island's own services, each over the one layer of its kind.
#include "island/services/machine.h"

#include "island/core/log.h"
#include "island/model/island.h"
#include "island/platform/bluetooth_battery.h"
#include "island/platform/keyboard_light.h"
#include "island/platform/media_keys.h"
#include "island/platform/output_device.h"
#include "island/platform/power_source.h"
#include "island/platform/x11.h"

namespace ostrel {

// Makes one platform layer of each kind and passes references to them into the levels, keys,
// earbuds and power services. The layers are therefore declared first, and are destroyed after the
// services that use them. The callbacks given to bt keep this object and the model by reference,
// so the model must outlive the machine.
Machine::Machine(Island& model)
    : output_(makeOutputDevice()),
      backlight_(makeLogindBrightness()),
      keyboardLight_(makeKeyboardLight()),
      mediaKeys_(makeMediaKeys()),
      battery_(makeBluetoothBattery()),
      powerSource_(makePowerSource()),
      vol_(*output_),
      bright_(backlight_),
      kbd_(*keyboardLight_),
      keys(model, vol_, bright_, kbd_, *mediaKeys_, x11::inputTrusted),
      bt([this] { return output_->current(); },
         [this, &model](const QString& name) { model.showPods(BT::info(name, *battery_)); }),
      btAuth(*battery_),
      power(model, *powerSource_) {}

// Defined here because the header only forward-declares the layers, and unique_ptr needs their
// full types to delete them.
Machine::~Machine() = default;

void Machine::startEarbuds(SleepWatch& sleep) {
    bt.start(*output_, sleep);
    logLine(QStringLiteral("airpods watch on"));
    btAuth.start();
}

}  // namespace ostrel
