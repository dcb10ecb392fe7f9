// One media player on the session bus: its names, state, track and position, kept current from its signals.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "dbus/org_freedesktop_dbus_properties.h"
#include "dbus/org_mpris_mediaplayer2.h"
#include "media/artwork_file.h"
#include "media/now_playing_source.h"
#include "media/player_choice.h"
#include "media/position_anchor.h"

// A short timeout keeps a hung player from holding back the reader's lines.
inline constexpr int kCallTimeoutMs = 3000;

class MprisPlayer : public QObject {
    Q_OBJECT
public:
    MprisPlayer(QDBusConnection bus, QString busName, QObject* parent = nullptr);

    // Reads the process id, the names and the player state; loaded runs once all three answered.
    void load(std::function<void()> loaded);
    // Reads the player state again, position included; done runs when it answered.
    void refresh(std::function<void()> done);

    PlaybackState state() const { return state_; }
    NowPlayingItem item() const;
    void send(Transport command);
    void setPosition(double seconds);

    // Called when the state, the track or the position changed other than by playing on.
    std::function<void()> onChange;

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);
    void seeked(qlonglong position);

private:
    void getAll(const QString& interface, std::function<void()> done);
    void apply(const QString& interface, const QVariantMap& properties);
    void applyMetadata(const QVariantMap& metadata);

    QDBusConnection bus_;
    QString busName_;
    OrgFreedesktopDBusPropertiesInterface properties_;
    OrgMprisMediaPlayer2PlayerInterface player_;
    qint64 pid_ = 0;
    QString identity_, desktopEntry_;
    PlaybackState state_ = PlaybackState::Stopped;
    double rate_ = 1;
    QVariantMap metadata_;
    Artwork art_;
    PositionAnchor anchor_;
    bool reanchor_ = false;
};
