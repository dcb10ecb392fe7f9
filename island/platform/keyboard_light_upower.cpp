// The keyboard light through UPower's KbdBacklight object.
#include "dbus/upower.h"
#include "island/platform/keyboard_light.h"

namespace ostrel {

namespace {

class UPowerKeyboardLight : public KeyboardLight {
public:
    explicit UPowerKeyboardLight(const QDBusConnection& bus) : light_(bus) { light_.setTimeout(1000); }

    int maximum() override { return answer(light_.GetMaxBrightness()); }
    int brightness() override { return answer(light_.GetBrightness()); }
    void setBrightness(int step) override { light_.SetBrightness(step).waitForFinished(); }

private:
    // No answer, or one of another type, reads as 0.
    static int answer(QDBusPendingReply<int> reply) {
        reply.waitForFinished();
        return reply.isValid() ? reply.value() : 0;
    }

    dbus::UPowerKbdBacklight light_;
};

}  // namespace

std::unique_ptr<KeyboardLight> makeKeyboardLight(QDBusConnection systemBus) {
    return std::make_unique<UPowerKeyboardLight>(systemBus);
}

}  // namespace ostrel
