// logind on the system bus, at the one service and path its manager answers on.
#pragma once

#include "dbus/org_freedesktop_login1_manager.h"
#include "dbus/org_freedesktop_login1_session.h"

namespace dbus {

inline QString logindService() {
    return QStringLiteral("org.freedesktop.login1");
}

class LogindManager : public OrgFreedesktopLogin1ManagerInterface {
public:
    explicit LogindManager(const QDBusConnection& systemBus, QObject* parent = nullptr)
        : OrgFreedesktopLogin1ManagerInterface(logindService(), QStringLiteral("/org/freedesktop/login1"),
                                               systemBus, parent) {}
};

// One session, by the object path the manager gave for it.
class LogindSession : public OrgFreedesktopLogin1SessionInterface {
public:
    LogindSession(const QString& path, const QDBusConnection& systemBus, QObject* parent = nullptr)
        : OrgFreedesktopLogin1SessionInterface(logindService(), path, systemBus, parent) {}
};

}  // namespace dbus
