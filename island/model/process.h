// Process-wide values of the running island, set once at start, and the one model.
#pragma once

#include <QStringList>
#include <optional>

namespace ostrel {

class Island;

extern const double PW;  // panel width in points
extern double PH;        // panel height in points, from the first screen at start
extern bool shooting;    // the demo renderer is drawing
extern QString shotTyped;
extern const QStringList setupPerms;

// The panel height for the first screen's height, or for no screen at all.
double panelHeight(std::optional<double> firstScreenHeight);

// The only model of the process, made on first use.
Island& model();

// Ends the process at once with the status, after flushing the standard streams.
[[noreturn]] void endProcess(int status);

}  // namespace ostrel
