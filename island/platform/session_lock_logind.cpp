// The session locked through logind's Session.Lock on the system bus.
#include <unistd.h>

#include <QDBusObjectPath>

#include "dbus/logind.h"
#include "dbus/pending.h"
#include "island/core/log.h"
#include "island/platform/session_lock.h"

namespace ostrel {

namespace {

using Done = std::function<void(bool)>;

// Locks the session through a chain of bus calls: lock() asks logind for the session of this
// process, or failing that for the one in $XDG_SESSION_ID, and lockPath() sends Lock to the object
// found. Outcomes end in finish(), which logs a failure and passes the result to done.
void finish(const Done& done, bool locked, const QString& why = {}) {
    if (!locked) logLine(QStringLiteral("session lock: ") + why);
    if (done) done(locked);
}

void lockPath(QDBusConnection bus, const QDBusMessage& found, const Done& done) {
    // An empty argument list gives an empty path here, which the next test turns into a failure.
    const QString path = found.arguments().value(0).value<QDBusObjectPath>().path();
    if (found.type() != QDBusMessage::ReplyMessage || path.isEmpty())
        return finish(done, false,
                      QStringLiteral("logind knows no session of ours: ") + found.errorMessage());
    dbus::whenAnswered(dbus::LogindSession(path, bus).Lock(), nullptr, [done](const QDBusMessage& reply) {
        const bool ok = reply.type() == QDBusMessage::ReplyMessage;
        // The reason is built even on success, but finish() uses it only when ok is false.
        finish(done, ok, QStringLiteral("logind did not lock: ") + reply.errorMessage());
    });
}

}  // namespace

SessionLock::SessionLock(QDBusConnection systemBus) : bus_(std::move(systemBus)) {}

void SessionLock::lock(Done done) {
    if (!bus_.isConnected()) return finish(done, false, QStringLiteral("no system bus"));
    // The callbacks hold this copy rather than the SessionLock, which may be gone when the answer
    // comes.
    QDBusConnection bus = bus_;
    dbus::whenAnswered(dbus::LogindManager(bus).GetSessionByPID(quint32(getpid())), nullptr,
                       [bus, done](const QDBusMessage& reply) {
                           const QString id = qEnvironmentVariable("XDG_SESSION_ID");
                           // With no id to fall back on, an error reply goes to lockPath() too,
                           // which logs it and reports false.
                           if (reply.type() == QDBusMessage::ReplyMessage || id.isEmpty())
                               return lockPath(bus, reply, done);
                           // Started outside any session (a user service, say): the session we were started
                           // for.
                           dbus::whenAnswered(
                               dbus::LogindManager(bus).GetSession(id), nullptr,
                               [bus, done](const QDBusMessage& found) { lockPath(bus, found, done); });
                       });
}

}  // namespace ostrel
