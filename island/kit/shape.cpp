// Shape outlines, continuous corners and trimming.
#include "island/kit/shape.h"

#include <algorithm>
#include <cmath>

namespace kit {

Shape Shape::roundedRectangle(double radius, CornerStyle style) {
    Shape s(Kind::roundedRectangle);
    s.radius_ = std::max(0.0, radius);
    s.style_ = style;
    return s;
}

Shape Shape::capsule(CornerStyle style) {
    Shape s(Kind::capsule);
    s.style_ = style;
    return s;
}

Shape Shape::custom(PathFn path, std::vector<double> animatable) {
    Shape s(Kind::custom);
    s.custom_ = std::make_shared<const PathFn>(std::move(path));
    s.animatable_ = std::move(animatable);
    return s;
}

Shape Shape::trim(double from, double to) const {
    Shape s = *this;
    s.trimFrom_ = std::clamp(from, 0.0, 1.0);
    s.trimTo_ = std::clamp(to, 0.0, 1.0);
    return s;
}

Shape Shape::inset(double amount) const {
    Shape s = *this;
    s.inset_ += amount;
    return s;
}

QPainterPath continuousRoundedRect(const QRectF& r, double radius) {
    radius = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    QPainterPath p;
    if (radius <= 0) {
        p.addRect(r);
        return p;
    }
    // Corners start 1.28·radius from the vertex and bend with cubic curves, a close match to the
    // superellipse corners; when the sides are too short the extent shrinks to fit.
    const double ex = std::min(radius * 1.28, r.width() / 2), ey = std::min(radius * 1.28, r.height() / 2);
    const double k = 0.64;  // how far the control points pull toward the vertex
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p.moveTo(l + ex, t);
    p.lineTo(rt - ex, t);
    p.cubicTo(rt - ex * (1 - k), t, rt, t + ey * (1 - k), rt, t + ey);
    p.lineTo(rt, b - ey);
    p.cubicTo(rt, b - ey * (1 - k), rt - ex * (1 - k), b, rt - ex, b);
    p.lineTo(l + ex, b);
    p.cubicTo(l + ex * (1 - k), b, l, b - ey * (1 - k), l, b - ey);
    p.lineTo(l, t + ey);
    p.cubicTo(l, t + ey * (1 - k), l + ex * (1 - k), t, l + ex, t);
    p.closeSubpath();
    return p;
}

QPainterPath trimPath(const QPainterPath& path, double from, double to) {
    QPainterPath out;
    if (to <= from) return out;
    const double total = path.length();
    if (total <= 0) return out;
    // Sample the outline finely enough for smooth arcs.
    const int steps = std::max(8, static_cast<int>(total * (to - from) / 1.5));
    for (int i = 0; i <= steps; ++i) {
        const double f = from + (to - from) * i / steps;
        const QPointF pt = path.pointAtPercent(path.percentAtLength(f * total));
        if (i == 0)
            out.moveTo(pt);
        else
            out.lineTo(pt);
    }
    return out;
}

QPainterPath Shape::outline(const QRectF& r, const std::vector<double>& values) const {
    QPainterPath p;
    switch (kind_) {
        case Kind::rectangle:
            p.addRect(r);
            break;
        case Kind::roundedRectangle:
            if (style_ == CornerStyle::continuous) return continuousRoundedRect(r, radius_);
            {
                const double rr = std::min({radius_, r.width() / 2, r.height() / 2});
                p.addRoundedRect(r, rr, rr);
            }
            break;
        case Kind::circle: {
            const double d = std::min(r.width(), r.height());
            const QRectF c(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
            // Start at 3 o'clock and run clockwise so trims grow the way arcs are expected to.
            p.moveTo(c.right(), c.center().y());
            p.arcTo(c, 0, -360);
            p.closeSubpath();
            break;
        }
        case Kind::ellipse:
            p.moveTo(r.right(), r.center().y());
            p.arcTo(r, 0, -360);
            p.closeSubpath();
            break;
        case Kind::capsule: {
            const double rr = std::min(r.width(), r.height()) / 2;
            if (style_ == CornerStyle::continuous) return continuousRoundedRect(r, rr);
            p.addRoundedRect(r, rr, rr);
            break;
        }
        case Kind::custom:
            return (*custom_)(r, values);
    }
    return p;
}

QPainterPath Shape::path(const QRectF& rect, const std::vector<double>* values) const {
    const QRectF r = rect.adjusted(inset_, inset_, -inset_, -inset_);
    QPainterPath p = outline(r, values ? *values : animatable_);
    if (trimmed()) return trimPath(p, trimFrom_, trimTo_);
    return p;
}

}  // namespace kit
