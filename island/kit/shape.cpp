// Shape outlines, continuous corners and trimming.
#include "island/kit/shape.h"

#include <algorithm>
#include <cmath>

namespace kit {

// Builds shape values and turns them into painter paths. The factories and modifiers only store
// settings in a new copy; no geometry is made until path() gets a rectangle. It insets that
// rectangle, asks outline() for the whole outline of the kind, and passes the result to trimPath()
// when a trim is set. Continuous or uneven corners go through roundedRectPath(), while plain
// circular ones use Qt's own rounded rectangle.
Shape Shape::roundedRectangle(double radius, CornerStyle style) {
    const double r = std::max(0.0, radius);
    return roundedRectangle(CornerRadii{r, r, r, r}, style);
}

Shape Shape::roundedRectangle(const CornerRadii& radii, CornerStyle style) {
    Shape s(Kind::roundedRectangle);
    // Negative radii become 0 here, so the corner fitting later adds up only reaches of zero or
    // more.
    s.radii_ = {std::max(0.0, radii.topLeading), std::max(0.0, radii.topTrailing), std::max(0.0, radii.bottomTrailing),
                std::max(0.0, radii.bottomLeading)};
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
    // Copies of the shape share one function object, and sameOutline() compares this pointer: two
    // shapes made by separate calls differ even when given the same function.
    s.custom_ = std::make_shared<const PathFn>(std::move(path));
    s.animatable_ = std::move(animatable);
    return s;
}

Shape Shape::trim(double from, double to) const {
    Shape s = *this;
    // A second trim replaces the first instead of cutting it further: trim(0.2, 0.8).trim(0, 0.5)
    // keeps 0 to 0.5.
    s.trimFrom_ = std::clamp(from, 0.0, 1.0);
    s.trimTo_ = std::clamp(to, 0.0, 1.0);
    return s;
}

Shape Shape::inset(double amount) const {
    Shape s = *this;
    // Insets add up, unlike trims: inset(2).inset(3) insets by 5, and a negative amount grows the
    // shape.
    s.inset_ += amount;
    return s;
}

QPainterPath continuousRoundedRect(const QRectF& r, double radius) {
    return roundedRectPath(r, CornerRadii{radius, radius, radius, radius}, CornerStyle::continuous);
}

QPainterPath roundedRectPath(const QRectF& r, const CornerRadii& radii, CornerStyle style) {
    // Continuous corners start 1.28·radius from the vertex and bend with cubic curves, a close match to
    // superellipse corners; circular ones are quarter circles. Each corner reaches at most half of its
    // sides, and two corners on one side share it in proportion when they would overlap.
    const double reach = style == CornerStyle::continuous ? 1.28 : 1;
    const double k = style == CornerStyle::continuous ? 0.64 : 0.5523;  // control points toward the vertex
    struct Corner {
        double x, y;  // how far the corner reaches along each side
    };
    Corner tl{radii.topLeading * reach, radii.topLeading * reach}, tr{radii.topTrailing * reach, radii.topTrailing * reach},
        br{radii.bottomTrailing * reach, radii.bottomTrailing * reach},
        bl{radii.bottomLeading * reach, radii.bottomLeading * reach};
    // Radius 20, continuous, reaches 25.6. On a 40 wide side two of them need 51.2, so f is
    // 0.78125 and each gets 20. Width and height are fitted separately, which is why a corner
    // keeps an x and a y.
    auto fit = [](double& a, double& b, double side) {
        if (a + b > side && a + b > 0) {
            const double f = std::max(0.0, side) / (a + b);
            a *= f;
            b *= f;
        }
    };
    fit(tl.x, tr.x, r.width());
    fit(bl.x, br.x, r.width());
    fit(tl.y, bl.y, r.height());
    fit(tr.y, br.y, r.height());
    QPainterPath p;
    if (tl.x + tr.x + br.x + bl.x <= 0) {
        p.addRect(r);
        return p;
    }
    // c is the control point's distance from the vertex as a share of the reach: a circular reach
    // of 10 puts it 4.477 from the vertex.
    const double c = 1 - k;
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p.moveTo(l + tl.x, t);
    p.lineTo(rt - tr.x, t);
    p.cubicTo(rt - tr.x * c, t, rt, t + tr.y * c, rt, t + tr.y);
    p.lineTo(rt, b - br.y);
    p.cubicTo(rt, b - br.y * c, rt - br.x * c, b, rt - br.x, b);
    p.lineTo(l + bl.x, b);
    p.cubicTo(l + bl.x * c, b, l, b - bl.y * c, l, b - bl.y);
    p.lineTo(l, t + tl.y);
    p.cubicTo(l, t + tl.y * c, l + tl.x * c, t, l + tl.x, t);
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
    // Both ends are included, so n steps give n + 1 points: half of a 300 long path takes 100
    // steps and 101 points.
    for (int i = 0; i <= steps; ++i) {
        const double f = from + (to - from) * i / steps;
        // On curves Qt's percent does not grow evenly with length, so the length is converted
        // first; otherwise the trim ends would drift.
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
        case Kind::roundedRectangle: {
            const CornerRadii& c = radii_;
            const bool even = c.topLeading == c.topTrailing && c.topLeading == c.bottomTrailing &&
                              c.topLeading == c.bottomLeading;
            if (style_ == CornerStyle::continuous || !even) return roundedRectPath(r, radii_, style_);
            // A radius of 30 in a 100 by 40 rectangle becomes 20, half of the shorter side.
            const double rr = std::min({c.topLeading, r.width() / 2, r.height() / 2});
            p.addRoundedRect(r, rr, rr);
            break;
        }
        case Kind::circle: {
            // The largest centred circle: 100 by 40 gives a diameter of 40, with 30 left free on
            // either side.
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
            // Only the short sides limit the reach: 100 by 40 gives radius 20, reaching 25.6 along
            // the width but 20 along the height.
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
    // The inset shrinks the rectangle but not the radii: 100 by 40 inset by 5 is 90 by 30 with the
    // same corner radius.
    const QRectF r = rect.adjusted(inset_, inset_, -inset_, -inset_);
    // Only a null pointer selects the shape's own values; an empty vector is handed on as it is.
    QPainterPath p = outline(r, values ? *values : animatable_);
    if (trimmed()) return trimPath(p, trimFrom_, trimTo_);
    return p;
}

}  // namespace kit
