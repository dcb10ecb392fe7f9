// Sleep and wake from logind's PrepareForSleep signal.
#include <QDBusConnection>
#include <QObject>

#include "island/core/log.h"
#include "island/platform/sleep_watch.h"

namespace {

class LogindSleepWatch : public QObject, public SleepWatch {
    Q_OBJECT
public:
    bool start() {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) return false;
        return bus.connect(QStringLiteral("org.freedesktop.login1"),
                           QStringLiteral("/org/freedesktop/login1"),
                           QStringLiteral("org.freedesktop.login1.Manager"),
                           QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
    }

public slots:
    void prepareForSleep(bool goingToSleep) { tell(goingToSleep); }
};

}  // namespace

std::unique_ptr<SleepWatch> makeSleepWatch() {
    auto watch = std::make_unique<LogindSleepWatch>();
    if (!watch->start()) log("sleep watch: no system bus, sleep and wake are not seen");
    return watch;
}

#include "sleep_watch_logind.moc"
