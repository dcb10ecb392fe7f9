// The now-playing centre on Linux: one media player object on the session bus, as desktop controls expect it.
#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <optional>

#include "nowplaying/now_playing_centre.h"

class MprisCentre : public QObject, public NowPlayingCentre {
    Q_OBJECT
    // Root interface
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
    // Player interface
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canControl)
    Q_PROPERTY(bool CanGoPrevious READ canControl)
    Q_PROPERTY(bool CanPlay READ canControl)
    Q_PROPERTY(bool CanPause READ canControl)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    static constexpr const char* kBusName = "org.mpris.MediaPlayer2.ostrelnowplaying";
    static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

    // Monotonic time in microseconds; the position moves on with it while playing.
    using Clock = std::function<std::int64_t()>;

    explicit MprisCentre(Clock clock = steadyMicros);

    // Puts the player on the bus under its name; false, with the reason, when that fails.
    bool publish(QDBusConnection bus, QString* reason);

    void setItem(const NowPlayingItem& item) override;
    void clearItem() override;
    void setState(PlaybackState state) override;
    void onCommand(CommandHandler handler) override { onCommand_ = std::move(handler); }

    bool canQuit() const { return false; }
    bool canRaise() const { return false; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("ostrelnowplaying"); }
    QString desktopEntry() const { return QStringLiteral("ostrelnowplaying"); }
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

    QString playbackStatus() const;
    // The phone sets its own pace and loudness: the rate stays 1 and the volume is not ours to change.
    double rate() const { return 1.0; }
    void setRate(double) {}
    double volume() const { return 1.0; }
    void setVolume(double) {}
    QVariantMap metadata() const { return metadata_; }
    qlonglong position() const;
    bool canSeek() const { return false; }
    bool canControl() const { return true; }

    void Raise() {}
    void Quit() {}
    void Play() { deliver(RemoteCommand::play); }
    void Pause() { deliver(RemoteCommand::pause); }
    void PlayPause() { deliver(RemoteCommand::toggle); }
    void Next() { deliver(RemoteCommand::next); }
    void Previous() { deliver(RemoteCommand::prev); }
    void Stop() {}
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath&, qlonglong) {}
    void OpenUri(const QString&) {}

signals:
    void Seeked(qlonglong position);

private:
    static std::int64_t steadyMicros();
    void deliver(RemoteCommand command);
    void announce(const QVariantMap& changed);

    Clock clock_;
    CommandHandler onCommand_;
    std::optional<QDBusConnection> bus_;
    QVariantMap metadata_;
    PlaybackState state_ = PlaybackState::stopped;
    quint64 tracks_ = 0;
    // The position as last set, and when; none without a known duration.
    std::optional<std::int64_t> lengthMicros_;
    std::int64_t positionMicros_ = 0;
    std::int64_t positionSetAt_ = 0;
};
