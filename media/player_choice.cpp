// Player choice: sticking to the shown player keeps a paused song from jumping to another app.
#include "media/player_choice.h"

#include <tuple>

void PlayerChoice::report(const QString& player, PlaybackState state) {
    auto [it, added] = players_.try_emplace(player, Entry{state, 0, ++clock_});
    const bool starts =
        state == PlaybackState::Playing && (added || it->second.state != PlaybackState::Playing);
    it->second.state = state;
    if (starts) {
        it->second.started = ++clock_;
        shown_ = player;
    }
}

void PlayerChoice::remove(const QString& player) {
    players_.erase(player);
    if (shown_ == player) shown_.clear();
}

QString PlayerChoice::shown() {
    if (!shown_.isEmpty()) return shown_;
    auto rank = [](const Entry& e) { return std::tuple(int(e.state), e.started, e.seen); };
    const Entry* best = nullptr;
    for (const auto& [name, entry] : players_) {
        if (!best || rank(entry) > rank(*best)) {
            best = &entry;
            shown_ = name;
        }
    }
    return shown_;
}
