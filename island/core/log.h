// The diagnostic log file island.log and the trace lines written to it.
#pragma once

#include <QString>

namespace ostrel {

// Trace lines are written only when set (once, at start).
extern bool tracing;

// Appends one time-stamped line; never fails towards the caller.
void logLine(const QString& message);
// Logs with a fine time in front, only when tracing.
void trace(const QString& message);

}  // namespace ostrel
