// The desktop's now-playing controls as this program needs them: one item, its state, and remote commands.
#pragma once

#include <QString>
#include <functional>
#include <optional>

struct NowPlayingItem {
    QString title;
    QString artist;
    QString album;
    // Seconds, greater than 0; the position counts only when the duration is known.
    std::optional<double> duration;
    double position = 0;
};

enum class PlaybackState { playing = 1, paused = 2, stopped = 3 };

enum class RemoteCommand { play, pause, toggle, next, prev };

class NowPlayingCentre {
public:
    using CommandHandler = std::function<void(RemoteCommand)>;

    virtual ~NowPlayingCentre() = default;
    virtual void setItem(const NowPlayingItem& item) = 0;
    virtual void clearItem() = 0;
    virtual void setState(PlaybackState state) = 0;
    // Called on the main thread for every command the controls deliver.
    virtual void onCommand(CommandHandler handler) = 0;
};
