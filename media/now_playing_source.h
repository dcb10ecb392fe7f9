// The system's now-playing state as the reader needs it: the shown item, its transport, and word of changes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>
#include <functional>
#include <memory>

enum class Transport { Play, Pause, Toggle, Next, Previous };

struct NowPlayingItem {
    // "Title", "Artist", "Album", "Duration", "ElapsedTime", "Timestamp", "PlaybackRate": texts or
    // numbers; empty when nothing is there to show.
    QVariantMap info;
    bool playing = false;
    qint64 pid = 0;
    QString bundle, parent, name;
    QByteArray art;  // the image bytes, empty when there is no artwork
    QString artMime;
};

class NowPlayingSource {
public:
    virtual ~NowPlayingSource() = default;
    // Reads the shown item; done runs later on the loop thread.
    virtual void read(std::function<void(const NowPlayingItem&)> done) = 0;
    // Both act on the shown item's player; without one they do nothing.
    virtual void send(Transport command) = 0;
    virtual void setElapsed(double seconds) = 0;
    // Called on the loop thread when a player comes, goes or changes what it plays.
    std::function<void()> onChange;
};

// The media players on the session bus; nothing when no session bus is reachable.
std::unique_ptr<NowPlayingSource> openNowPlayingSource();
