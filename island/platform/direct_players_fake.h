// For tests: players by bus name, which of them run, what they answer and what they were told.
#pragma once

#include <QHash>
#include <QSet>

#include "island/platform/direct_players.h"

namespace ostrel {

class FakeDirectPlayers : public DirectPlayers {
public:
    QSet<QString> owned;
    QHash<QString, PlayerReport> reports;  // a running player without one stays silent
    QStringList asked;
    QStringList calls;  // "<bus name> <method>", "<bus name> SetPosition <seconds>"

    bool running(const QString& busName) override { return owned.contains(busName); }
    std::optional<PlayerReport> ask(const QString& busName) override {
        asked << busName;
        if (!reports.contains(busName)) return std::nullopt;
        return reports.value(busName);
    }
    void command(const QString& busName, const QString& method) override { calls << busName + " " + method; }
    void setPosition(const QString& busName, double seconds) override {
        calls << busName + " SetPosition " + QString::number(seconds);
    }
};

}  // namespace ostrel
