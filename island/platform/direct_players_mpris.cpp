// Fixed players over MPRIS: owners watched on the main thread's bus connection, questions and commands
// on a connection of the worker's own, none of them allowed to start a service.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QSet>
#include <cmath>

#include "dbus/bus.h"
#include "dbus/org_freedesktop_dbus_properties.h"
#include "dbus/org_mpris_mediaplayer2.h"
#include "dbus/pending.h"
#include "dbus/values.h"
#include "island/core/log.h"
#include "island/platform/direct_players.h"

namespace ostrel {

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const char* const playerInterface = OrgMprisMediaPlayer2PlayerInterface::staticInterfaceName();
const char* const propertiesInterface = OrgFreedesktopDBusPropertiesInterface::staticInterfaceName();
constexpr int answerMs = 1000;

// Built by hand rather than through the generated proxies, which cannot turn the bus's auto-start off.
QDBusMessage callOf(const QString& busName, const char* interface, const QString& method) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(busName, objectPath, QString::fromLatin1(interface), method);
    // With auto-start off, a call to a name without an owner comes back as an error instead of
    // launching the player.
    call.setAutoStartService(false);
    return call;
}

// Two threads use one object without a lock. The main thread builds it, gets the bus signals and
// calls running(); the worker calls ask(), command() and setPosition(). This holds only while
// owned_ stays with the main thread and own_ with the worker.
class MprisDirectPlayers : public QObject, public DirectPlayers {
public:
    explicit MprisDirectPlayers(const QStringList& busNames)
        : watcher_(QString(), QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Returning here leaves owned_ empty, so running() is false for every name.
        if (!bus.isConnected()) {
            logLine(QStringLiteral("media: no session bus, the players are not asked"));
            return;
        }
        watcher_.setWatchedServices(busNames);
        // Connected before the owners are asked for below, so that a player starting or quitting
        // in between is not missed.
        connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString& name, const QString&, const QString& owner) {
                    // An empty new owner means the name was given up. When it passes straight from
                    // one owner to another, the insert changes nothing.
                    if (owner.isEmpty())
                        owned_.remove(name);
                    else
                        owned_.insert(name);
                });
        // The owners at start, asked without waiting; the watcher reports every later change.
        dbus::BusDaemon daemon(bus);
        for (const QString& name : busNames)
            dbus::whenAnswered(daemon.NameHasOwner(name), this, [this, name](const QDBusMessage& reply) {
                // An error or a "no" leaves the set as it is; names are removed only by the
                // watcher.
                if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool())
                    owned_.insert(name);
            });
    }

    bool running(const QString& busName) override { return owned_.contains(busName); }

    std::optional<PlayerReport> ask(const QString& busName) override {
        // One GetAll fetches status, metadata and position together, so the three come from the
        // same answer and cost a single wait.
        QDBusMessage call = callOf(busName, propertiesInterface, QStringLiteral("GetAll"));
        call << QString::fromLatin1(playerInterface);
        const QDBusMessage reply = bus().call(call, QDBus::Block, answerMs);
        // A timeout comes back as an error message, so it ends here like a refusal does.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        return playerReportOf(dbus::plainMap(reply.arguments().first()));
    }

    void command(const QString& busName, const QString& method) override {
        // The answer is waited for but not looked at: a player that refuses or is too slow goes
        // unnoticed by the caller.
        bus().call(callOf(busName, playerInterface, method), QDBus::Block, answerMs);
    }

    void setPosition(const QString& busName, double seconds) override {
        // MPRIS wants the id of the current track along with a new position, so the metadata is
        // read first, and without it nothing is sent.
        QDBusMessage get = callOf(busName, propertiesInterface, QStringLiteral("Get"));
        get << QString::fromLatin1(playerInterface) << QStringLiteral("Metadata");
        const QDBusMessage reply = bus().call(get, QDBus::Block, answerMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        const QVariant track =
            dbus::plainMap(reply.arguments().first()).value(QStringLiteral("mpris:trackid"));
        // SetPosition takes the track id as a D-Bus object path. A player that gives it as another
        // type, or not at all, is left alone.
        if (track.metaType() != QMetaType::fromType<QDBusObjectPath>()) return;
        QDBusMessage set = callOf(busName, playerInterface, QStringLiteral("SetPosition"));
        // The bus counts in microseconds as a 64-bit integer: 12.25 seconds is sent as 12250000,
        // and a negative position is raised to 0.
        set << track << qlonglong(std::llround(std::max(seconds, 0.0) * 1e6));
        bus().call(set, QDBus::Block, answerMs);
    }

private:
    // The worker's connection, made on its first call so that it belongs to the worker alone.
    QDBusConnection& bus() {
        // The connection has its own name, so it is separate from the shared sessionBus() that the
        // main thread uses, and a blocking call here does not hold that one up.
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
    // A missing or unusable Metadata value gives an empty map, and every lookup below then falls
    // back to empty text or 0.
    const QVariantMap metadata = dbus::plainMap(properties.value(QStringLiteral("Metadata")));
    PlayerReport report;
    report.status = dbus::textOf(dbus::plainValue(properties.value(QStringLiteral("PlaybackStatus"))));
    report.title = dbus::textOf(metadata.value(QStringLiteral("xesam:title")));
    const QVariant artists = metadata.value(QStringLiteral("xesam:artist"));
    // The type is tested first because toStringList() would also turn a single string into a list;
    // MPRIS defines the artists as a list, and anything else is read as empty.
    if (artists.typeId() == QMetaType::QStringList) report.artist = artists.toStringList().join(", ");
    report.artUrl = dbus::textOf(metadata.value(QStringLiteral("mpris:artUrl")));
    // Position and length come in microseconds: 12250000 becomes 12.25 seconds, and a value that
    // is no number becomes 0.
    report.position =
        dbus::numberOf(dbus::plainValue(properties.value(QStringLiteral("Position")))).value_or(0) / 1e6;
    report.length = dbus::numberOf(metadata.value(QStringLiteral("mpris:length"))).value_or(0) / 1e6;
    return report;
}

std::unique_ptr<DirectPlayers> makeDirectPlayers(const QStringList& busNames) {
    return std::make_unique<MprisDirectPlayers>(busNames);
}

}  // namespace ostrel
