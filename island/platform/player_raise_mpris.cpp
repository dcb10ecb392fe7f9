// Players found and raised over MPRIS on the session bus, never started by the bus.
#include <QDBusMessage>
#include <QDBusVariant>
#include <QRegularExpression>

#include "dbus/bus.h"
#include "dbus/org_freedesktop_dbus_properties.h"
#include "dbus/org_mpris_mediaplayer2.h"
#include "island/platform/player_raise.h"

namespace ostrel {

namespace {

const QString mprisRoot = QString::fromLatin1(OrgMprisMediaPlayer2Interface::staticInterfaceName());
const QString mprisPrefix = mprisRoot + QLatin1Char('.');
const QString mprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
constexpr int answerMs = 1000;  // a hung player must not hold the island for long

// Built by hand rather than through the generated proxies, which cannot turn the bus's auto-start off.
QDBusMessage call(const QString& service, const char* interface, const QString& method) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(service, mprisPath, QString::fromLatin1(interface), method);
    message.setAutoStartService(false);
    return message;
}

QString desktopEntry(QDBusConnection& bus, const QString& name) {
    QDBusMessage get =
        call(name, OrgFreedesktopDBusPropertiesInterface::staticInterfaceName(), QStringLiteral("Get"));
    get << mprisRoot << QStringLiteral("DesktopEntry");
    const QDBusMessage reply = bus.call(get, QDBus::Block, answerMs);
    if (reply.type() != QDBusMessage::ReplyMessage) return {};
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
}

}  // namespace

QString playerIdOfBusName(const QString& busName) {
    static const QRegularExpression instance(QStringLiteral("(\\.instance[0-9_]*)+$"));
    if (!busName.startsWith(mprisPrefix)) return {};
    return busName.mid(mprisPrefix.size()).remove(instance);
}

PlayerRaise::PlayerRaise(QDBusConnection sessionBus) : bus_(std::move(sessionBus)) {}

bool PlayerRaise::raise(const QString& appId) {
    if (appId.isEmpty() || !bus_.isConnected()) return false;
    dbus::BusDaemon daemon(bus_);
    daemon.setTimeout(answerMs);
    QDBusPendingReply<QStringList> names = daemon.ListNames();
    names.waitForFinished();
    QStringList players;
    for (const QString& name : names.value())
        if (!playerIdOfBusName(name).isEmpty()) players << name;
    players.sort();  // the bus lists names in no fixed order
    auto matches = [&](const QString& id) { return id.compare(appId, Qt::CaseInsensitive) == 0; };
    QString found;
    for (const QString& name : players)
        if (matches(playerIdOfBusName(name))) {
            found = name;
            break;
        }
    for (qsizetype i = 0; found.isEmpty() && i < players.size(); ++i)
        if (matches(desktopEntry(bus_, players[i]))) found = players[i];
    if (found.isEmpty()) return false;
    bus_.send(call(found, OrgMprisMediaPlayer2Interface::staticInterfaceName(), QStringLiteral("Raise")));
    return true;
}

}  // namespace ostrel
