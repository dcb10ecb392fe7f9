// The session locked through logind's Session.Lock on the system bus.
#include <unistd.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

#include "island/core/log.h"
#include "island/platform/session_lock.h"

namespace ostrel {

namespace {

const QString service = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
const QString session = QStringLiteral("org.freedesktop.login1.Session");

using Done = std::function<void(bool)>;

void whenAnswered(const QDBusConnection& bus, const QDBusMessage& call,
                  std::function<void(const QDBusMessage&)> then) {
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, then] {
        then(watcher->reply());
        watcher->deleteLater();
    });
}

void finish(const Done& done, bool locked, const QString& why = {}) {
    if (!locked) logLine(QStringLiteral("session lock: ") + why);
    if (done) done(locked);
}

void lockPath(QDBusConnection bus, const QDBusMessage& found, const Done& done) {
    const QString path = found.arguments().value(0).value<QDBusObjectPath>().path();
    if (found.type() != QDBusMessage::ReplyMessage || path.isEmpty())
        return finish(done, false,
                      QStringLiteral("logind knows no session of ours: ") + found.errorMessage());
    whenAnswered(bus, QDBusMessage::createMethodCall(service, path, session, QStringLiteral("Lock")),
                 [done](const QDBusMessage& reply) {
                     const bool ok = reply.type() == QDBusMessage::ReplyMessage;
                     finish(done, ok, QStringLiteral("logind did not lock: ") + reply.errorMessage());
                 });
}

}  // namespace

SessionLock::SessionLock(QDBusConnection systemBus) : bus_(std::move(systemBus)) {}

void SessionLock::lock(Done done) {
    if (!bus_.isConnected()) return finish(done, false, QStringLiteral("no system bus"));
    QDBusMessage byPid =
        QDBusMessage::createMethodCall(service, managerPath, manager, QStringLiteral("GetSessionByPID"));
    byPid << quint32(getpid());
    QDBusConnection bus = bus_;
    whenAnswered(bus, byPid, [bus, done](const QDBusMessage& reply) {
        const QString id = qEnvironmentVariable("XDG_SESSION_ID");
        if (reply.type() == QDBusMessage::ReplyMessage || id.isEmpty()) return lockPath(bus, reply, done);
        // Started outside any session (a user service, say): the session we were started for.
        QDBusMessage byId =
            QDBusMessage::createMethodCall(service, managerPath, manager, QStringLiteral("GetSession"));
        byId << id;
        whenAnswered(bus, byId, [bus, done](const QDBusMessage& found) { lockPath(bus, found, done); });
    });
}

}  // namespace ostrel
