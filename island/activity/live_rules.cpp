// The presentation rules of live activities.
#include "island/activity/live_rules.h"

#include <cmath>
#include <optional>

#include "island/core/format.h"

namespace ostrel {

namespace {

// Whole seconds from one epoch-millisecond time to another, cut toward zero; none when the time is
// not set (0 or less), not finite, or so far away that the count would not fit 64 bits.
std::optional<qint64> secondsBetween(double fromMs, double toMs) {
    if (!std::isfinite(fromMs) || !std::isfinite(toMs) || fromMs <= 0 || toMs <= 0) return std::nullopt;
    const double s = (toMs - fromMs) / 1000;
    if (!(std::abs(s) < 9.2e18)) return std::nullopt;
    return saturatingInt(s);
}

// "m:ss" below an hour, "h:mm:ss" from one.
QString clockText(qint64 s) {
    if (s < 3600) return QString::asprintf("%lld:%02lld", s / 60, s % 60);
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
}

// A countdown that is not a timer: the last minute in seconds (or "Now" for a ride or a meal), then
// whole minutes rounded up, then hours and minutes.
QString countdownText(const LiveInfo& a, qint64 s) {
    if (s <= 59) {
        if (isKind(a, "ride") || isKind(a, "food")) return QStringLiteral("Now");
        return QString::asprintf("0:%02lld", s);
    }
    const qint64 m = s / 60 + (s % 60 ? 1 : 0);
    if (m < 60) return QString::number(m) + QStringLiteral(" min");
    return QString::number(m / 60) + QStringLiteral(" h ") + QString::number(m % 60);
}

}  // namespace

bool isKind(const LiveInfo& a, const char* kind) {
    return a.kind == QLatin1String(kind);
}

QString glyph(const LiveInfo& a) {
    if (a.done) return QStringLiteral("checkmark");
    if (isKind(a, "ride")) return QStringLiteral("car.fill");
    if (isKind(a, "food")) return QStringLiteral("takeoutbag.and.cup.and.straw.fill");
    if (isKind(a, "parcel"))
        return a.stage == 2 ? QStringLiteral("box.truck.fill") : QStringLiteral("shippingbox.fill");
    if (isKind(a, "flight")) return QStringLiteral("airplane");
    if (isKind(a, "sport")) return QStringLiteral("sportscourt.fill");
    if (isKind(a, "nav")) return QStringLiteral("location.north.fill");
    if (isKind(a, "timer")) return QStringLiteral("timer");
    if (isKind(a, "progress")) return QStringLiteral("arrow.down");
    return QStringLiteral("bolt.fill");
}

std::array<QString, 4> steps(const LiveInfo& a) {
    if (isKind(a, "parcel"))
        return {QStringLiteral("Ordered"), QStringLiteral("Shipped"), QStringLiteral("Out today"),
                QStringLiteral("Delivered")};
    return {QStringLiteral("Confirmed"), QStringLiteral("Preparing"), QStringLiteral("On the way"),
            QStringLiteral("Here")};
}

QString mover(const LiveInfo& a) {
    if (isKind(a, "parcel")) return QStringLiteral("box.truck.fill");
    return a.stage <= 1 ? QStringLiteral("frying.pan.fill") : QStringLiteral("car.side.fill");
}

QString value(const LiveInfo& a, double now) {
    if (a.done && !a.short_.isEmpty()) return a.short_;
    const double nowMs = now * 1000;
    if (const std::optional<qint64> left = secondsBetween(nowMs, a.endsAt)) {
        const qint64 s = std::max<qint64>(*left, 0);
        return isKind(a, "timer") ? clockText(s) : countdownText(a, s);
    }
    if (const std::optional<qint64> gone = secondsBetween(a.since, nowMs))
        return clockText(std::max<qint64>(*gone, 0));
    return a.short_;
}

double along(const LiveInfo& a, double now) {
    if (std::isfinite(a.progress) && a.progress >= 0) return a.progress;
    const double end = a.endsAt;
    if (!secondsBetween(now * 1000, end)) return -1;
    // A start the host cannot give counts as none, the record's own 0.
    const double start = std::isfinite(a.at) ? a.at : 0;
    if (start >= end) return -1;
    const double f = std::min((now * 1000 - start) / (end - start), 1.0);
    return std::max(f, 0.04);
}

}  // namespace ostrel
