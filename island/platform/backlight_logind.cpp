// Backlight writes through logind's Session.SetBrightness, which checks that our session may set it.
#include <unistd.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

#include "island/core/log.h"
#include "island/platform/backlight.h"

namespace ostrel {

namespace {

const QString service = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString manager = QStringLiteral("org.freedesktop.login1.Manager");

class LogindBrightness : public Backlight::Writer {
public:
    explicit LogindBrightness(QDBusConnection bus) : bus_(std::move(bus)) {}

    bool available() override { return !session().isEmpty(); }

    void write(const QString& device, quint32 brightness) override {
        const QString path = session();
        if (path.isEmpty()) return;
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetBrightness"));
        call << QStringLiteral("backlight") << device << brightness;
        // Owned by the writer, so that an answer after its end reaches nobody.
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, timeoutMs), &owner_);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &owner_, [this, watcher] {
            if (watcher->isError() && !refusalLogged_) {
                refusalLogged_ = true;
                logLine(QStringLiteral("backlight: logind did not set the brightness: ") +
                    watcher->error().message());
            }
            watcher->deleteLater();
        });
    }

private:
    static constexpr int timeoutMs = 1000;

    QString session() {
        if (looked_) return session_;
        looked_ = true;
        session_ = findSession();
        if (session_.isEmpty()) logLine(QStringLiteral("backlight: logind knows no session of ours, brightness is off"));
        return session_;
    }

    QString findSession() {
        if (!bus_.isConnected()) return {};
        QDBusMessage byPid =
            QDBusMessage::createMethodCall(service, managerPath, manager, QStringLiteral("GetSessionByPID"));
        byPid << quint32(getpid());
        QString path = pathIn(bus_.call(byPid, QDBus::Block, timeoutMs));
        const QString id = qEnvironmentVariable("XDG_SESSION_ID");
        if (!path.isEmpty() || id.isEmpty()) return path;
        // Started outside any session (a user service, say): the session we were started for.
        QDBusMessage byId =
            QDBusMessage::createMethodCall(service, managerPath, manager, QStringLiteral("GetSession"));
        byId << id;
        return pathIn(bus_.call(byId, QDBus::Block, timeoutMs));
    }

    static QString pathIn(const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) return {};
        return reply.arguments().value(0).value<QDBusObjectPath>().path();
    }

    QDBusConnection bus_;
    QObject owner_;
    bool looked_ = false;
    QString session_;
    bool refusalLogged_ = false;
};

}  // namespace

std::unique_ptr<Backlight::Writer> makeLogindBrightness(QDBusConnection systemBus) {
    return std::make_unique<LogindBrightness>(std::move(systemBus));
}

}  // namespace ostrel
