// Which application a now-playing client belongs to, and the name to show for it.
#pragma once

#include <QString>

namespace ostrel {

class DesktopApps;

struct AppIdentity {
    QString id;
    QString name;
};

// The client's bundle, parent and display name as the reader reports them, and its process (0: none).
// The parent wins over the bundle; an empty, web-engine or helper id with a process is replaced by the
// process's application; helper suffixes go. The name: the id's entry, the reported name, the process's
// application, the id's last dotted part, in that order.
AppIdentity appOf(DesktopApps& apps, const QString& bundle, const QString& parent, const QString& name,
                  qint64 pid);

}  // namespace ostrel
