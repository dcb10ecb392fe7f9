// The battery read from UPower's devices and watched through their PropertiesChanged signals.
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "island/core/main_queue.h"
#include "island/platform/power_source.h"

namespace ostrel {

namespace {

const QString upower = QStringLiteral("org.freedesktop.UPower");
const QString daemonPath = QStringLiteral("/org/freedesktop/UPower");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr quint32 batteryType = 2;

template <class T>
std::optional<T> typed(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<T>()) return std::nullopt;
    return value.value<T>();
}

class UPowerSource : public QObject, public PowerSource {
    Q_OBJECT
public:
    explicit UPowerSource(QDBusConnection bus) : bus_(std::move(bus)) {}

    std::optional<PowerReading> read() override {
        const QString path = battery();
        if (path.isEmpty()) return std::nullopt;
        const QVariantMap device = all(path, QStringLiteral("org.freedesktop.UPower.Device"));
        const double percent = typed<double>(device.value(QStringLiteral("Percentage"))).value_or(0);
        PowerReading reading;
        reading.current = std::isfinite(percent) ? qint64(std::clamp(percent, 0.0, 100.0)) : 0;
        reading.maximum = 100;
        QDBusMessage onBattery = call(daemonPath, properties, QStringLiteral("Get"), {upower, QStringLiteral("OnBattery")});
        std::optional<bool> running = typed<bool>(unwrapped(onBattery));
        reading.ac = running.has_value() && !*running;
        return reading;
    }

    void watch(std::function<void()> changed) override {
        changed_ = std::move(changed);
        listen(daemonPath);
        if (QString path = battery(); !path.isEmpty()) listen(path);
    }

private slots:
    void propertiesChanged() {
        // Several properties usually change together: one look at them is enough.
        if (posted_) return;
        posted_ = true;
        post([this, alive = std::weak_ptr<int>(alive_)] {
            if (alive.expired()) return;
            posted_ = false;
            if (changed_) changed_();
        });
    }

private:
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        if (!bus_.isConnected()) return {};
        QDBusMessage message = QDBusMessage::createMethodCall(upower, path, interface, method);
        message.setArguments(arguments);
        message.setAutoStartService(false);
        return bus_.call(message, QDBus::Block, 1000);
    }

    static QVariant unwrapped(const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        return reply.arguments().front().value<QDBusVariant>().variant();
    }

    QVariantMap all(const QString& path, const QString& interface) {
        const QDBusMessage reply = call(path, properties, QStringLiteral("GetAll"), {interface});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        return qdbus_cast<QVariantMap>(reply.arguments().front());
    }

    // The first device that is a battery powering the computer; empty when there is none.
    QString battery() {
        const QDBusMessage reply = call(daemonPath, upower, QStringLiteral("EnumerateDevices"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        const QList<QDBusObjectPath> paths = qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().front());
        for (const QDBusObjectPath& path : paths) {
            const QVariantMap device = all(path.path(), QStringLiteral("org.freedesktop.UPower.Device"));
            if (typed<quint32>(device.value(QStringLiteral("Type"))) == batteryType &&
                typed<bool>(device.value(QStringLiteral("PowerSupply"))).value_or(false))
                return path.path();
        }
        return {};
    }

    void listen(const QString& path) {
        bus_.connect(upower, path, properties, QStringLiteral("PropertiesChanged"), this,
                     SLOT(propertiesChanged()));
    }

    QDBusConnection bus_;
    std::function<void()> changed_;
    bool posted_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace

std::unique_ptr<PowerSource> makePowerSource(QDBusConnection systemBus) {
    return std::make_unique<UPowerSource>(std::move(systemBus));
}

}  // namespace ostrel

#include "power_source_upower.moc"
