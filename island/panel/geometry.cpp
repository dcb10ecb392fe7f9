// Conversions between the bottom-left global coordinates of the island's rules, Qt's and the host's.
#include "island/panel/geometry.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

// Flips rectangles between y-down and y-up by measuring from the primary screen's height, and
// shifts them by its origin when converting to or from Qt. Host rectangles have each field bounded
// before the flip.
QRectF toBottomLeft(const QRectF& r, const QRectF& primary) {
    return {r.x() - primary.x(), primary.y() + primary.height() - r.y() - r.height(), r.width(), r.height()};
}

QRectF toTopLeft(const QRectF& r, const QRectF& primary) {
    return {r.x() + primary.x(), primary.y() + primary.height() - r.y() - r.height(), r.width(), r.height()};
}

namespace {
constexpr double kFar = 1e6;

double field(const QJsonObject& d, const char* key) {
    QJsonValue v = d.value(QLatin1String(key));
    // A boolean counts as 0 or 1; a string, null or missing field gives 0.
    double n = v.isDouble() ? v.toDouble() : v.isBool() ? double(v.toBool()) : 0;
    return std::isfinite(n) ? std::clamp(n, -kFar, kFar) : 0;
}
}  // namespace

QRectF awtRect(const QJsonObject& d, const QRectF& primary) {
    double w = std::max(0.0, field(d, "w")), h = std::max(0.0, field(d, "h"));
    // On a 982-high screen, y 50 and h 600 give 982 - 50 - 600 = 332.
    return {field(d, "x"), primary.height() - field(d, "y") - h, w, h};
}

}  // namespace ostrel
