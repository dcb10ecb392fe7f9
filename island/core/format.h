// Short texts for times and counts, and the product's name.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ostrel {

// The Mac-only edition (no phone features); set once at start.
extern bool macOnly;

// A host number as a whole number: cut toward zero, saturated, non-finite gives 0.
qint64 saturatingInt(double value);

// "m:ss" of a duration in seconds; minutes are not limited to 59.
QString mmss(double seconds);
// Running time since a start in epoch milliseconds, at `now` in epoch seconds.
QString runningClock(double startMs, double now);
// The short age of a time in epoch seconds: "now", "5 min", "2 h", "3 d"; "" when unknown.
QString agoShort(double time);
// A whole-number percentage: the number followed by "%".
QString percent(qint64 value);
// The number when it is greater than 0, else the fallback.
qint64 nonZeroOr(qint64 value, qint64 fallback);
// The product's or the edition's name.
QString appTitle();

}  // namespace ostrel
