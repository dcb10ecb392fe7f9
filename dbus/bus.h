// The bus itself, as every connection reaches it: the names on the bus, their owners and processes.
#pragma once

#include "dbus/org_freedesktop_dbus.h"

namespace dbus {

class BusDaemon : public OrgFreedesktopDBusInterface {
public:
    // The one service and path the bus answers on.
    explicit BusDaemon(const QDBusConnection& connection, QObject* parent = nullptr)
        : OrgFreedesktopDBusInterface(QString::fromLatin1(staticInterfaceName()),
                                      QStringLiteral("/org/freedesktop/DBus"), connection, parent) {}
};

}  // namespace dbus
