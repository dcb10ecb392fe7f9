// Media players asked and commanded directly by fixed bus names, never started by the asking.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace ostrel {

// What a player says it plays. Values of another type than the protocol's read as empty or 0.
struct PlayerReport {
    QString status;  // "Playing", "Paused" or "Stopped"
    QString title;
    QString artist;  // every artist, joined by ", "
    QString artUrl;
    double position = 0;  // seconds
    double length = 0;    // seconds
};

// The report of a player's properties as its bus interface gives them (status, metadata, position).
PlayerReport playerReportOf(const QVariantMap& properties);

class DirectPlayers {
public:
    virtual ~DirectPlayers() = default;

    // Main thread, never blocks: whether the name has an owner now.
    virtual bool running(const QString& busName) = 0;

    // From one worker thread only; each call waits at most a second for the player.
    // None when the player does not answer in time.
    virtual std::optional<PlayerReport> ask(const QString& busName) = 0;
    // A method of the player's transport without arguments: "PlayPause", "Play", "Next" ...
    virtual void command(const QString& busName, const QString& method) = 0;
    // Moves the player's current track to the position.
    virtual void setPosition(const QString& busName, double seconds) = 0;
};

// Players on the session bus under these names; without a bus it logs once and none runs.
std::unique_ptr<DirectPlayers> makeDirectPlayers(const QStringList& busNames);

}  // namespace ostrel
