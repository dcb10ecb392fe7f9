// UPower on the system bus, at the one service and the paths its daemon and keyboard light answer on.
#pragma once

#include "dbus/org_freedesktop_upower.h"
#include "dbus/org_freedesktop_upower_kbdbacklight.h"

namespace dbus {

inline QString upowerService() {
    return QStringLiteral("org.freedesktop.UPower");
}

class UPower : public OrgFreedesktopUPowerInterface {
public:
    explicit UPower(const QDBusConnection& systemBus, QObject* parent = nullptr)
        : OrgFreedesktopUPowerInterface(upowerService(), QStringLiteral("/org/freedesktop/UPower"), systemBus,
                                        parent) {}
};

class UPowerKbdBacklight : public OrgFreedesktopUPowerKbdBacklightInterface {
public:
    explicit UPowerKbdBacklight(const QDBusConnection& systemBus, QObject* parent = nullptr)
        : OrgFreedesktopUPowerKbdBacklightInterface(
              upowerService(), QStringLiteral("/org/freedesktop/UPower/KbdBacklight"), systemBus, parent) {}
};

}  // namespace dbus
