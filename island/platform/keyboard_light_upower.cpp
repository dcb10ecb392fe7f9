// The keyboard light through UPower's KbdBacklight object.
#include <QDBusMessage>

#include "island/platform/keyboard_light.h"

namespace ostrel {

namespace {

class UPowerKeyboardLight : public KeyboardLight {
public:
    explicit UPowerKeyboardLight(QDBusConnection bus) : bus_(std::move(bus)) {}

    int maximum() override { return number(call(QStringLiteral("GetMaxBrightness"))); }
    int brightness() override { return number(call(QStringLiteral("GetBrightness"))); }
    void setBrightness(int step) override { call(QStringLiteral("SetBrightness"), {step}); }

private:
    QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
        if (!bus_.isConnected()) return {};
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower/KbdBacklight"),
            QStringLiteral("org.freedesktop.UPower.KbdBacklight"), method);
        message.setArguments(arguments);
        message.setAutoStartService(false);
        return bus_.call(message, QDBus::Block, 1000);
    }

    // An answer of another type reads as none.
    static int number(const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return 0;
        const QVariant value = reply.arguments().front();
        return value.metaType() == QMetaType::fromType<int>() ? value.toInt() : 0;
    }

    QDBusConnection bus_;
};

}  // namespace

std::unique_ptr<KeyboardLight> makeKeyboardLight(QDBusConnection systemBus) {
    return std::make_unique<UPowerKeyboardLight>(std::move(systemBus));
}

}  // namespace ostrel
