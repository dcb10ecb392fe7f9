// What every live-activity view shows of one record: its symbol, stage labels, vehicle, live text and
// how far through its time window it has come.
#pragma once

#include <QString>
#include <array>

#include "island/core/records.h"

namespace ostrel {

// Kinds compare exactly, case included: "Ride" is not a ride.
bool isKind(const LiveInfo& a, const char* kind);
// The symbol standing for the activity; a finished one shows a check mark whatever its kind.
QString glyph(const LiveInfo& a);
// The four station labels of the stage track.
std::array<QString, 4> steps(const LiveInfo& a);
// The vehicle riding the stage track's marker.
QString mover(const LiveInfo& a);
// The short live text at now (seconds since 1970): a countdown to endsAt, the time since `since`, or
// the phone's short status. Host times that are not finite or too far from now to count in whole
// seconds count as none.
QString value(const LiveInfo& a, double now);
// The completed fraction: the reported progress (not clamped), else the share of the window from `at`
// to endsAt that has passed, kept within 0.04 … 1; −1 when there is nothing to draw.
double along(const LiveInfo& a, double now);

}  // namespace ostrel
