// How the transport words of the island's player reach the reader and the players.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ostrel {

// The line the reader gets for a word: one word of 1 to 32 ASCII letters, "previous" as "prev";
// nothing for anything else, so that no other line can reach it.
std::optional<QByteArray> readerWord(const QString& op);
// The players' method for a word: "PlayPause", "Next", "Play", "Pause", "Previous"; "" for others.
QString playerMethod(const QString& op);
// "seek " and the position (0 when negative) in the shortest decimal form that reads back the same,
// always with a decimal point: "seek 12.0", "seek 75.5".
QByteArray seekLine(double seconds);

}  // namespace ostrel
