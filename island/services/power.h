// The power watch: keeps the island's computer battery percent current and shows the charging card
// when the charger is plugged in.
#pragma once

#include <QtGlobal>
#include <optional>

namespace ostrel {

class Island;
class PowerSource;

class Power {
public:
    struct Reading {
        qint64 level;
        bool ac;
    };

    Power(Island& model, PowerSource& source) : model_(model), source_(source) {}

    // current × 100 / maximum in whole numbers, a maximum below 2 counting as 1, kept to 0 to 100.
    static qint64 level(qint64 current, qint64 maximum);

    std::optional<Reading> read();
    // The first reading (no card, even on AC), then the watch of changes.
    void start();
    // One change: the new percent, and the card when it came from battery to AC.
    void changed();
    // Whether the computer had a battery to read at the last reading.
    bool hasReading() const { return hasReading_; }

private:
    Island& model_;
    PowerSource& source_;
    bool hasReading_ = false;
};

}  // namespace ostrel
