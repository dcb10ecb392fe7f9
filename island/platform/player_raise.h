// Bringing a running media player forward by its application id.
#pragma once

#include <QDBusConnection>
#include <QString>

namespace ostrel {

class PlayerRaise {
public:
    explicit PlayerRaise(QDBusConnection sessionBus = QDBusConnection::sessionBus());
    // Asks the first running player whose bus name (instance suffix removed) or desktop entry is
    // this id, in any letter case, to raise itself; false when none runs.
    bool raise(const QString& appId);

private:
    QDBusConnection bus_;
};

// "org.mpris.MediaPlayer2.vlc.instance7389" gives "vlc"; a name outside MPRIS gives "".
QString playerIdOfBusName(const QString& busName);

}  // namespace ostrel
