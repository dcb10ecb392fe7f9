// Players found and raised over MPRIS on the session bus, never started by the bus.
#include <QDBusMessage>
#include <QDBusVariant>
#include <QRegularExpression>

#include "island/platform/player_raise.h"

namespace ostrel {

namespace {

const QString mprisPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString mprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString mprisRoot = QStringLiteral("org.mpris.MediaPlayer2");
constexpr int answerMs = 1000;  // a hung player must not hold the island for long

QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                  const QString& method) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setAutoStartService(false);
    return message;
}

QString desktopEntry(QDBusConnection& bus, const QString& name) {
    QDBusMessage get =
        call(name, mprisPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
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
    const QDBusMessage names =
        bus_.call(call(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")),
                  QDBus::Block, answerMs);
    QStringList players;
    for (const QString& name : names.arguments().value(0).toStringList())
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
    bus_.send(call(found, mprisPath, mprisRoot, QStringLiteral("Raise")));
    return true;
}

}  // namespace ostrel
