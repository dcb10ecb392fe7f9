// Sleep and wake from logind's PrepareForSleep signal.
#include <QDBusConnection>
#include <QObject>

#include "dbus/logind.h"
#include "island/core/log.h"
#include "island/platform/sleep_watch.h"

namespace ostrel {

namespace {

// Passes logind's PrepareForSleep signal on to the listeners: start() connects it to tell() with
// its flag unchanged, true before sleep and false after waking.
class LogindSleepWatch : public QObject, public SleepWatch {
public:
    bool start() {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) return false;
        // Kept as a member because the signal connection ends when the proxy is destroyed.
        manager_ = std::make_unique<dbus::LogindManager>(bus);
        connect(manager_.get(), &OrgFreedesktopLogin1ManagerInterface::PrepareForSleep, this,
                [this](bool goingToSleep) { tell(goingToSleep); });
        return true;
    }

private:
    std::unique_ptr<dbus::LogindManager> manager_;
};

}  // namespace

std::unique_ptr<SleepWatch> makeSleepWatch() {
    auto watch = std::make_unique<LogindSleepWatch>();
    // The watch is returned even then, so callers can add listeners without a null check.
    if (!watch->start()) logLine("sleep watch: no system bus, sleep and wake are not seen");
    return watch;
}

}  // namespace ostrel
