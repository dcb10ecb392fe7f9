// The now-playing source on Linux: every media player on the session bus, one of them shown.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "dbus/bus.h"
#include "media/mpris_player.h"
#include "media/now_playing_source.h"
#include "media/player_choice.h"

class MprisSource : public QObject, public NowPlayingSource {
    Q_OBJECT
public:
    explicit MprisSource(QDBusConnection bus);

    void read(std::function<void(const NowPlayingItem&)> done) override;
    void send(Transport command) override;
    void setElapsed(double seconds) override;

private slots:
    void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    void add(const QString& busName);
    void remove(const QString& busName);
    MprisPlayer* shown();
    void changed();
    void readyWhenLoaded();

    QDBusConnection bus_;
    dbus::BusDaemon daemon_;
    std::map<QString, std::unique_ptr<MprisPlayer>> players_;
    PlayerChoice choice_;
    // Reads wait until the players present at the start have answered, so the first line is right.
    bool listed_ = false;
    std::set<QString> loading_;
    bool ready_ = false;
    std::vector<std::function<void(const NowPlayingItem&)>> waiting_;
};
