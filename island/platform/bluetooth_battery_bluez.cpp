// Bluetooth battery levels from BlueZ's managed objects.
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>
#include <algorithm>

#include "island/platform/bluetooth_battery.h"

namespace ostrel {

namespace {

const QString bluez = QStringLiteral("org.bluez");

using Interfaces = QMap<QString, QVariantMap>;

// a{sa{sv}}: one object's interfaces and their properties.
Interfaces interfacesIn(const QDBusArgument& arg) {
    Interfaces interfaces;
    arg.beginMap();
    while (!arg.atEnd()) {
        QString name;
        QVariantMap properties;
        arg.beginMapEntry();
        arg >> name >> properties;
        arg.endMapEntry();
        interfaces.insert(name, properties);
    }
    arg.endMap();
    return interfaces;
}

// A property of the wanted type; anything else reads as missing.
template <class T>
std::optional<T> typed(const QVariantMap& properties, const QString& name) {
    const QVariant value = properties.value(name);
    if (value.metaType() != QMetaType::fromType<T>()) return std::nullopt;
    return value.value<T>();
}

bool isNamed(const QVariantMap& device, const QString& wanted) {
    std::optional<QString> name = typed<QString>(device, QStringLiteral("Alias"));
    if (!name) name = typed<QString>(device, QStringLiteral("Name"));
    return name && *name == wanted;
}

class BluezBattery : public BluetoothBattery {
public:
    explicit BluezBattery(QDBusConnection bus) : bus_(std::move(bus)) {}

    bool present() override {
        return bus_.isConnected() && bus_.interface()->isServiceRegistered(bluez).value();
    }

    std::optional<int> percent(const QString& deviceName) override {
        if (!present()) return std::nullopt;
        QDBusMessage call = QDBusMessage::createMethodCall(
            bluez, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.ObjectManager"),
            QStringLiteral("GetManagedObjects"));
        call.setAutoStartService(false);
        const QDBusMessage reply = bus_.call(call, QDBus::Block, 1000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        const QVariant objects = reply.arguments().front();
        if (objects.metaType() != QMetaType::fromType<QDBusArgument>()) return std::nullopt;
        const QDBusArgument arg = objects.value<QDBusArgument>();
        if (arg.currentSignature() != QLatin1String("a{oa{sa{sv}}}")) return std::nullopt;
        std::optional<int> found;
        bool matched = false;
        arg.beginMap();
        while (!arg.atEnd()) {
            QDBusObjectPath path;
            arg.beginMapEntry();
            arg >> path;
            const Interfaces interfaces = interfacesIn(arg);
            arg.endMapEntry();
            if (matched) continue;
            const QVariantMap device = interfaces.value(QStringLiteral("org.bluez.Device1"));
            if (!typed<bool>(device, QStringLiteral("Connected")).value_or(false) || !isNamed(device, deviceName))
                continue;
            matched = true;
            std::optional<uchar> level =
                typed<uchar>(interfaces.value(QStringLiteral("org.bluez.Battery1")), QStringLiteral("Percentage"));
            if (level) found = std::min(int(*level), 100);
        }
        arg.endMap();
        return found;
    }

private:
    QDBusConnection bus_;
};

}  // namespace

std::unique_ptr<BluetoothBattery> makeBluetoothBattery(QDBusConnection systemBus) {
    return std::make_unique<BluezBattery>(std::move(systemBus));
}

}  // namespace ostrel
