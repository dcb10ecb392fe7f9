// The nested D-Bus values of the object manager in Qt types, which the generated proxies name.
#pragma once

#include <QDBusObjectPath>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace dbus {

// a{sa{sv}}: the properties of each interface of one object.
using InterfaceProperties = QMap<QString, QVariantMap>;
// a{oa{sa{sv}}}: every object of a service with its interfaces.
using ManagedObjects = QMap<QDBusObjectPath, InterfaceProperties>;

// Makes both known to Qt's D-Bus marshalling; needed before the first call that answers with one. Safe
// to call more than once.
void registerTypes();

}  // namespace dbus
