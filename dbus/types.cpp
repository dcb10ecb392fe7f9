// Registration of the object manager's values with Qt's D-Bus marshalling.
#include "dbus/types.h"

#include <QDBusMetaType>

namespace dbus {

void registerTypes() {
    qDBusRegisterMetaType<InterfaceProperties>();
    qDBusRegisterMetaType<ManagedObjects>();
}

}  // namespace dbus
