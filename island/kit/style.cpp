// Colour conversions and gradient construction.
#include "island/kit/style.h"

#include <algorithm>
#include <cmath>

namespace kit {

// Converts hue, saturation and brightness to RGB, clamps colours for QColor, and builds gradients
// along one path. A colour list becomes evenly spaced stops, the stop overload fills in the
// struct, and the radial version relabels that result. Hue wraps, so 1.25 and -0.75 both mean
// 0.25, while saturation and brightness are clamped.
Color Color::hsb(double hue, double s, double v, double a) {
    hue = hue - std::floor(hue);
    s = std::clamp(s, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    const double h6 = hue * 6;
    // A tiny negative hue can round to exactly 1 when wrapped; h6 is then 6, and the remainder
    // brings it back to sector 0.
    const int i = static_cast<int>(std::floor(h6)) % 6;
    const double f = h6 - std::floor(h6);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

QColor Color::qcolor() const {
    return QColor::fromRgbF(
        static_cast<float>(std::clamp(r, 0.0, 1.0)), static_cast<float>(std::clamp(g, 0.0, 1.0)),
        static_cast<float>(std::clamp(b, 0.0, 1.0)), static_cast<float>(std::clamp(a, 0.0, 1.0)));
}

Gradient Gradient::linear(std::vector<Color> colors, UnitPoint start, UnitPoint end) {
    std::vector<GradientStop> stops;
    const size_t n = colors.size();
    for (size_t i = 0; i < n; ++i)
        stops.push_back({colors[i], n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0});
    return linear(std::move(stops), start, end);
}

Gradient Gradient::linear(std::vector<GradientStop> stops, UnitPoint start, UnitPoint end) {
    Gradient g;
    g.kind = Kind::linear;
    g.stops = std::move(stops);
    g.start = start;
    g.end = end;
    return g;
}

Gradient Gradient::radial(std::vector<Color> colors, UnitPoint center, double startRadius, double endRadius) {
    Gradient g = linear(std::move(colors), UnitPoint::top, UnitPoint::bottom);
    g.kind = Kind::radial;
    g.center = center;
    g.startRadius = startRadius;
    g.endRadius = endRadius;
    return g;
}

}  // namespace kit
