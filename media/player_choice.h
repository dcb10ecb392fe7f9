// Which of several media players the reader shows.
#pragma once

#include <QString>
#include <cstdint>
#include <map>

enum class PlaybackState { Stopped, Paused, Playing };

// Playing players come first, the one that started last; then paused, then stopped ones. The shown
// player stays shown, whatever it does, until another one starts playing or it goes away.
class PlayerChoice {
public:
    // A player came or reported its state; entering Playing makes it the shown one.
    void report(const QString& player, PlaybackState state);
    void remove(const QString& player);
    // The shown player, "" when there is none.
    QString shown();

private:
    struct Entry {
        PlaybackState state;
        uint64_t started = 0;  // when it last entered Playing, on the reports' own clock
        uint64_t seen = 0;
    };
    std::map<QString, Entry> players_;
    uint64_t clock_ = 0;
    QString shown_;
};
