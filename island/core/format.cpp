// Short texts for track and call times and for the age of a notification; the product's name.
#include "island/core/format.h"

#include <cmath>
#include <limits>

#include "island/core/time_source.h"

namespace ostrel {

// Turns times and counts into short display texts. Doubles become whole numbers through
// saturatingInt, because a plain cast of NaN or of a value outside the 64-bit range is undefined
// in C++.
bool macOnly = false;

qint64 saturatingInt(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exact as a double, while the greatest qint64, 2^63 − 1, would be rounded up to it;
    // hence the comparison with >=.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (value >= limit) return std::numeric_limits<qint64>::max();
    if (value <= -limit) return std::numeric_limits<qint64>::min();
    return qint64(value);
}

namespace {

QString minutesSeconds(qint64 s) {
    return QString::asprintf("%lld:%02lld", s / 60, s % 60);
}

}  // namespace

QString mmss(double seconds) {
    if (!std::isfinite(seconds)) return QStringLiteral("0:00");
    const qint64 s = saturatingInt(seconds);
    return minutesSeconds(s > 0 ? s : 0);
}

QString runningClock(double startMs, double now) {
    if (!std::isfinite(startMs) || !std::isfinite(now)) return QStringLiteral("0:00");
    qint64 s = 0;
    if (startMs > 0) {
        // The start is brought to seconds before subtracting. A start in the future gives a
        // negative result, and s then stays 0.
        const qint64 elapsed = saturatingInt(now - startMs / 1000);
        if (elapsed > 3599)
            return QString::asprintf("%lld:%02lld:%02lld", elapsed / 3600, elapsed / 60 % 60, elapsed % 60);
        if (elapsed >= 0) s = elapsed;
    }
    return minutesSeconds(s);
}

QString agoShort(double time) {
    // Written as a negation so that NaN, which fails every such comparison, also counts as
    // unknown.
    if (!(time > 0)) return QString();
    const double d = timeSource().wallTime() - time;
    // Times ahead of the clock give a negative age and read "now" too.
    if (!(d >= 60)) return QStringLiteral("now");
    if (d < 3600) return QString::number(saturatingInt(d / 60)) + QStringLiteral(" min");
    if (d < 86400) return QString::number(saturatingInt(d / 3600)) + QStringLiteral(" h");
    return QString::number(saturatingInt(d / 86400)) + QStringLiteral(" d");
}

QString percent(qint64 value) {
    return QString::number(value) + QLatin1Char('%');
}

qint64 nonZeroOr(qint64 value, qint64 fallback) {
    return value > 0 ? value : fallback;
}

QString appTitle() {
    return macOnly ? QStringLiteral("Tormaly") : QStringLiteral("Pelloran");
}

}  // namespace ostrel
