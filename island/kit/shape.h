// Shapes: outlines in a rectangle, used for fills, strokes, clips and hit areas.
#pragma once

#include <QPainterPath>
#include <functional>
#include <vector>

#include "island/kit/style.h"

namespace kit {

enum class CornerStyle { circular, continuous };

// A radius for each corner of a rectangle.
struct CornerRadii {
    double topLeading = 0, topTrailing = 0, bottomTrailing = 0, bottomLeading = 0;
    bool operator==(const CornerRadii&) const = default;
};

class Shape {
public:
    enum class Kind { rectangle, roundedRectangle, circle, ellipse, capsule, custom };
    // A custom outline gets the rectangle and its animatable values (presented, possibly mid-flight).
    using PathFn = std::function<QPainterPath(const QRectF&, const std::vector<double>& values)>;

    static Shape rectangle() { return Shape(Kind::rectangle); }
    static Shape roundedRectangle(double radius, CornerStyle style = CornerStyle::circular);
    // Each corner its own radius; radii too large for the sides shrink in proportion.
    static Shape roundedRectangle(const CornerRadii& radii, CornerStyle style = CornerStyle::circular);
    static Shape circle() { return Shape(Kind::circle); }
    static Shape ellipse() { return Shape(Kind::ellipse); }
    static Shape capsule(CornerStyle style = CornerStyle::circular);
    static Shape custom(PathFn path, std::vector<double> animatable = {});

    Shape trim(double from, double to) const;
    Shape inset(double amount) const;

    // The outline in r, trimmed. values are the animatable values to use (the shape's own when empty).
    QPainterPath path(const QRectF& r, const std::vector<double>* values = nullptr) const;

    Kind kind() const { return kind_; }
    double radius() const { return radii_.topLeading; }
    const CornerRadii& radii() const { return radii_; }
    CornerStyle cornerStyle() const { return style_; }
    double trimFrom() const { return trimFrom_; }
    double trimTo() const { return trimTo_; }
    double insetAmount() const { return inset_; }
    const std::vector<double>& animatable() const { return animatable_; }
    bool trimmed() const { return trimFrom_ > 0 || trimTo_ < 1; }
    // Whether both draw the same outline (custom outlines only when they are one function).
    bool sameOutline(const Shape& o) const {
        return kind_ == o.kind_ && radii_ == o.radii_ && style_ == o.style_ && trimFrom_ == o.trimFrom_ &&
               trimTo_ == o.trimTo_ && inset_ == o.inset_ && custom_ == o.custom_ && animatable_ == o.animatable_;
    }

private:
    explicit Shape(Kind k) : kind_(k) {}
    QPainterPath outline(const QRectF& r, const std::vector<double>& values) const;

    Kind kind_;
    CornerRadii radii_;
    CornerStyle style_ = CornerStyle::circular;
    double trimFrom_ = 0, trimTo_ = 1, inset_ = 0;
    std::shared_ptr<const PathFn> custom_;
    std::vector<double> animatable_;
};

// A rounded rectangle with continuous (squircle-like) corners.
QPainterPath continuousRoundedRect(const QRectF& r, double radius);
// A rounded rectangle with a radius per corner, circular or continuous.
QPainterPath roundedRectPath(const QRectF& r, const CornerRadii& radii, CornerStyle style);
// Part of a path from fraction `from` to `to` of its length.
QPainterPath trimPath(const QPainterPath& path, double from, double to);

}  // namespace kit
