// Backlight writes through logind's Session.SetBrightness, which checks that our session may set it.
#include <unistd.h>

#include <QDBusObjectPath>

#include "dbus/logind.h"
#include "dbus/pending.h"
#include "island/core/log.h"
#include "island/platform/backlight.h"

namespace ostrel {

namespace {

constexpr int answerMs = 1000;

class LogindBrightness : public Backlight::Writer {
public:
    explicit LogindBrightness(QDBusConnection bus) : bus_(std::move(bus)) {}

    bool available() override { return session() != nullptr; }

    void write(const QString& device, quint32 brightness) override {
        dbus::LogindSession* s = session();
        if (!s) return;
        // Answered on the writer's own object, so that an answer after its end reaches nobody.
        dbus::whenAnswered(s->SetBrightness(QStringLiteral("backlight"), device, brightness), &owner_,
                           [this](const QDBusMessage& answer) {
                               if (answer.type() == QDBusMessage::ReplyMessage || refusalLogged_) return;
                               refusalLogged_ = true;
                               logLine(QStringLiteral("backlight: logind did not set the brightness: ") +
                                       answer.errorMessage());
                           });
    }

private:
    // Looked for once; nullptr when logind knows no session of ours.
    dbus::LogindSession* session() {
        if (looked_) return session_.get();
        looked_ = true;
        const QString path = findSession();
        if (path.isEmpty()) {
            logLine(QStringLiteral("backlight: logind knows no session of ours, brightness is off"));
            return nullptr;
        }
        session_ = std::make_unique<dbus::LogindSession>(path, bus_);
        session_->setTimeout(answerMs);
        return session_.get();
    }

    QString findSession() {
        if (!bus_.isConnected()) return {};
        dbus::LogindManager manager(bus_);
        manager.setTimeout(answerMs);
        QString path = pathOf(manager.GetSessionByPID(quint32(getpid())));
        const QString id = qEnvironmentVariable("XDG_SESSION_ID");
        // Started outside any session (a user service, say): the session we were started for.
        if (path.isEmpty() && !id.isEmpty()) path = pathOf(manager.GetSession(id));
        return path;
    }

    static QString pathOf(QDBusPendingReply<QDBusObjectPath> reply) {
        reply.waitForFinished();
        return reply.isValid() ? reply.value().path() : QString();
    }

    QDBusConnection bus_;
    QObject owner_;
    bool looked_ = false;
    std::unique_ptr<dbus::LogindSession> session_;
    bool refusalLogged_ = false;
};

}  // namespace

std::unique_ptr<Backlight::Writer> makeLogindBrightness(QDBusConnection systemBus) {
    return std::make_unique<LogindBrightness>(std::move(systemBus));
}

}  // namespace ostrel
