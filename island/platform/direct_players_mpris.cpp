// Fixed players over MPRIS: owners watched on the main thread's bus connection, questions and commands
// on a connection of the worker's own, none of them allowed to start a service.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QObject>
#include <QSet>
#include <cmath>

#include "island/core/log.h"
#include "island/platform/direct_players.h"

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int answerMs = 1000;

// Variants and nested bus arguments as plain values.
QVariant plain(const QVariant& value) {
    if (value.canConvert<QDBusVariant>()) return plain(value.value<QDBusVariant>().variant());
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentType() == QDBusArgument::MapType) return qdbus_cast<QVariantMap>(argument);
        if (argument.currentSignature() == QLatin1String("as")) return qdbus_cast<QStringList>(argument);
        return {};
    }
    return value;
}

QString textOf(const QVariant& value) {
    const QVariant v = plain(value);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

double numberOf(const QVariant& value) {
    const QVariant v = plain(value);
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar: {
            const double d = v.toDouble();
            return std::isfinite(d) ? d : 0;
        }
        default:
            return 0;
    }
}

QDBusMessage callOf(const QString& busName, const QString& interface, const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(busName, objectPath, interface, method);
    call.setAutoStartService(false);
    return call;
}

class MprisDirectPlayers : public QObject, public DirectPlayers {
public:
    explicit MprisDirectPlayers(const QStringList& busNames)
        : watcher_(QString(), QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange) {
        watcher_.setWatchedServices(busNames);
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            log(QStringLiteral("media: no session bus, the players are not asked"));
            return;
        }
        connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString& name, const QString&, const QString& owner) {
                    if (owner.isEmpty())
                        owned_.remove(name);
                    else
                        owned_.insert(name);
                });
        // The owners at start, asked without waiting; the watcher reports every later change.
        for (const QString& name : busNames) {
            auto* answer = new QDBusPendingCallWatcher(bus.interface()->asyncCall("NameHasOwner", name), this);
            connect(answer, &QDBusPendingCallWatcher::finished, this, [this, name](QDBusPendingCallWatcher* w) {
                const QDBusPendingReply<bool> reply = *w;
                if (!reply.isError() && reply.value()) owned_.insert(name);
                w->deleteLater();
            });
        }
    }

    bool running(const QString& busName) override { return owned_.contains(busName); }

    std::optional<PlayerReport> ask(const QString& busName) override {
        QDBusMessage call = callOf(busName, propertiesInterface, QStringLiteral("GetAll"));
        call << playerInterface;
        const QDBusMessage reply = bus().call(call, QDBus::Block, answerMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        return playerReportOf(plain(reply.arguments().first()).toMap());
    }

    void command(const QString& busName, const QString& method) override {
        bus().call(callOf(busName, playerInterface, method), QDBus::Block, answerMs);
    }

    void setPosition(const QString& busName, double seconds) override {
        QDBusMessage get = callOf(busName, propertiesInterface, QStringLiteral("Get"));
        get << playerInterface << QStringLiteral("Metadata");
        const QDBusMessage reply = bus().call(get, QDBus::Block, answerMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        const QVariant track = plain(plain(reply.arguments().first()).toMap().value("mpris:trackid"));
        if (track.typeId() != qMetaTypeId<QDBusObjectPath>()) return;
        QDBusMessage set = callOf(busName, playerInterface, QStringLiteral("SetPosition"));
        set << QVariant::fromValue(track.value<QDBusObjectPath>())
            << qlonglong(std::llround(std::max(seconds, 0.0) * 1e6));
        bus().call(set, QDBus::Block, answerMs);
    }

private:
    // The worker's connection, made on its first call so that it belongs to the worker alone.
    QDBusConnection& bus() {
        if (!own_)
            own_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("ostrel.media"));
        return *own_;
    }

    QDBusServiceWatcher watcher_;
    QSet<QString> owned_;  // main thread
    std::optional<QDBusConnection> own_;
};

}  // namespace

PlayerReport playerReportOf(const QVariantMap& properties) {
    const QVariantMap metadata = plain(properties.value(QStringLiteral("Metadata"))).toMap();
    PlayerReport report;
    report.status = textOf(properties.value(QStringLiteral("PlaybackStatus")));
    report.title = textOf(metadata.value(QStringLiteral("xesam:title")));
    const QVariant artists = plain(metadata.value(QStringLiteral("xesam:artist")));
    if (artists.typeId() == QMetaType::QStringList) report.artist = artists.toStringList().join(", ");
    report.artUrl = textOf(metadata.value(QStringLiteral("mpris:artUrl")));
    report.position = numberOf(properties.value(QStringLiteral("Position"))) / 1e6;
    report.length = numberOf(metadata.value(QStringLiteral("mpris:length"))) / 1e6;
    return report;
}

std::unique_ptr<DirectPlayers> makeDirectPlayers(const QStringList& busNames) {
    return std::make_unique<MprisDirectPlayers>(busNames);
}
