// Plain values the views are described with: geometry, colours, paints, strokes and fonts.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace kit {

// Plain values that are built, adjusted and compared, with little behaviour beyond that. A NaN
// stands for a size nobody has given, and isSet tells it from a real number. Colours go into
// gradient stops, and a Paint holds one colour, one gradient or neither, the last meaning the
// foreground. The font helpers return changed copies, so calls can be chained without touching the
// original.
constexpr double infinity = std::numeric_limits<double>::infinity();
// "Not given": an open proposal axis, an unset frame dimension.
constexpr double unset = std::numeric_limits<double>::quiet_NaN();
// NaN is unequal even to itself, so v == unset is false for every v; ask here instead. Infinity
// counts as set, which is why the text layout also checks std::isfinite before it wraps.
inline bool isSet(double v) {
    return !std::isnan(v);
}

// A parent's offer to a child; an unset axis asks for the child's ideal size.
struct Proposal {
    double width = unset;
    double height = unset;
};

enum class HAlign { leading, center, trailing };
enum class VAlign { top, center, bottom, firstBaseline };

struct Alignment {
    HAlign h = HAlign::center;
    VAlign v = VAlign::center;
    // Only declared here, because the struct is still incomplete inside its own body; the inline
    // constexpr definitions below give the values without breaking the one-definition rule across
    // includes.
    static const Alignment center, top, bottom, leading, trailing, topLeading, topTrailing, bottomLeading,
        bottomTrailing;
};
inline constexpr Alignment Alignment::center{HAlign::center, VAlign::center};
inline constexpr Alignment Alignment::top{HAlign::center, VAlign::top};
inline constexpr Alignment Alignment::bottom{HAlign::center, VAlign::bottom};
inline constexpr Alignment Alignment::leading{HAlign::leading, VAlign::center};
inline constexpr Alignment Alignment::trailing{HAlign::trailing, VAlign::center};
inline constexpr Alignment Alignment::topLeading{HAlign::leading, VAlign::top};
inline constexpr Alignment Alignment::topTrailing{HAlign::trailing, VAlign::top};
inline constexpr Alignment Alignment::bottomLeading{HAlign::leading, VAlign::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HAlign::trailing, VAlign::bottom};

// A point in a rectangle's unit square: (0,0) top leading, (1,1) bottom trailing.
struct UnitPoint {
    double x = 0.5;
    double y = 0.5;
    bool operator==(const UnitPoint&) const = default;
    static const UnitPoint center, top, bottom, leading, trailing, topLeading, topTrailing, bottomLeading,
        bottomTrailing;
};
inline constexpr UnitPoint UnitPoint::center{0.5, 0.5};
inline constexpr UnitPoint UnitPoint::top{0.5, 0};
inline constexpr UnitPoint UnitPoint::bottom{0.5, 1};
inline constexpr UnitPoint UnitPoint::leading{0, 0.5};
inline constexpr UnitPoint UnitPoint::trailing{1, 0.5};
inline constexpr UnitPoint UnitPoint::topLeading{0, 0};
inline constexpr UnitPoint UnitPoint::topTrailing{1, 0};
inline constexpr UnitPoint UnitPoint::bottomLeading{0, 1};
inline constexpr UnitPoint UnitPoint::bottomTrailing{1, 1};

enum class Edge { top, leading, bottom, trailing };
enum class Axis { vertical, horizontal };
// A set of edges for padding.
enum EdgeSet : unsigned {
    topEdge = 1,
    leadingEdge = 2,
    bottomEdge = 4,
    trailingEdge = 8,
    // The combined values are sums of the single bits: horizontal is 2 + 8, vertical is 1 + 4, and
    // allEdges is both together.
    horizontal = 10,
    vertical = 5,
    allEdges = 15
};

struct Insets {
    double top = 0, leading = 0, bottom = 0, trailing = 0;
};

// sRGB with straight alpha, 0…1.
struct Color {
    double r = 0, g = 0, b = 0, a = 0;

    static Color rgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    static Color hsb(double hue, double saturation, double brightness, double a = 1);
    static Color white(double w = 1, double a = 1) { return {w, w, w, a}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    // QColor stores channels at a lower precision than double, so a colour sent through qcolor()
    // and back may no longer compare equal to the one it came from.
    static Color from(const QColor& c) { return {c.redF(), c.greenF(), c.blueF(), c.alphaF()}; }

    // Multiplies the alpha already there: opacity(0.5) on an alpha of 0.5 gives 0.25. Nothing is
    // clamped until qcolor().
    Color opacity(double o) const { return {r, g, b, a * o}; }
    QColor qcolor() const;
    bool operator==(const Color&) const = default;
};

struct GradientStop {
    Color color;
    double location = 0;
    bool operator==(const GradientStop&) const = default;
};

struct Gradient {
    enum class Kind { linear, radial };
    Kind kind = Kind::linear;
    std::vector<GradientStop> stops;
    UnitPoint start = UnitPoint::top, end = UnitPoint::bottom;  // linear
    UnitPoint center = UnitPoint::center;                       // radial
    double startRadius = 0, endRadius = 0;                      // radial, in points

    // Colours spread evenly from 0 to 1.
    static Gradient linear(std::vector<Color> colors, UnitPoint start, UnitPoint end);
    static Gradient linear(std::vector<GradientStop> stops, UnitPoint start, UnitPoint end);
    static Gradient radial(std::vector<Color> colors, UnitPoint center, double startRadius, double endRadius);
    // Compares the fields of both kinds, including those the current kind does not use, so two
    // radial gradients with different start points are unequal.
    bool operator==(const Gradient&) const = default;
};

// What a shape or text is filled with: a colour or a gradient. The default paint is "the foreground".
class Paint {
public:
    Paint() = default;
    Paint(const Color& c) : kind_(Kind::color), color_(c) {}  // NOLINT: implicit by design
    // The gradient is copied once into shared, constant storage. Copies of the paint then share
    // it, which keeps them cheap and lets the comparison below stop at equal pointers.
    Paint(const Gradient& g) : kind_(Kind::gradient), gradient_(std::make_shared<Gradient>(g)) {}  // NOLINT

    bool isForeground() const { return kind_ == Kind::foreground; }
    bool isGradient() const { return kind_ == Kind::gradient; }
    // Holds the default, fully transparent colour unless the paint was made from a colour.
    const Color& color() const { return color_; }
    // Call it only when isGradient() is true; for the other kinds the pointer is null.
    const Gradient& gradient() const { return *gradient_; }
    bool operator==(const Paint& o) const {
        if (kind_ != o.kind_) return false;
        if (kind_ == Kind::color) return color_ == o.color_;
        // Two foreground paints are equal at once. For gradients the pointer test comes first and
        // spares comparing the stops when both paints share one gradient.
        return kind_ != Kind::gradient || gradient_ == o.gradient_ || *gradient_ == *o.gradient_;
    }

private:
    enum class Kind { foreground, color, gradient };
    Kind kind_ = Kind::foreground;
    Color color_;
    std::shared_ptr<const Gradient> gradient_;
};

struct StrokeStyle {
    double width = 1;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
    double miterLimit = 10;
    std::vector<double> dash;  // lengths in points
    double dashPhase = 0;
    bool operator==(const StrokeStyle&) const = default;
};

enum class BlendMode { normal, screen, plusLighter, multiply };

// Font families as the design maps them: Inter, Comfortaa, Noto Serif.
enum class FontDesign { system, rounded, serif, monospaced };

struct Font {
    double size = 13;
    int weight = 400;  // CSS weights: 400 regular, 500 medium, 600 semibold, 700 bold
    FontDesign design = FontDesign::system;
    bool italic = false;
    // Sends a TextBlock down a separate path that places characters one by one in equal digit
    // cells, instead of laying lines out with QTextLayout.
    bool monospacedDigits = false;
    bool underline = false;

    static Font system(double size, int weight = 400, FontDesign design = FontDesign::system) {
        // The initialisers follow the order of the members, so a field inserted before italic
        // would shift their meaning; underline keeps its default.
        return {size, weight, design, false, false};
    }
    Font withWeight(int w) const {
        Font f = *this;
        f.weight = w;
        return f;
    }
    Font monoDigits() const {
        Font f = *this;
        f.monospacedDigits = true;
        return f;
    }
    Font withItalic() const {
        Font f = *this;
        f.italic = true;
        return f;
    }
    Font underlined() const {
        Font f = *this;
        f.underline = true;
        return f;
    }
    bool operator==(const Font&) const = default;

    static constexpr int regular = 400, medium = 500, semibold = 600, bold = 700, heavy = 800;
};

enum class TruncationMode { tail, middle, head };
enum class TextAlign { leading, center, trailing };

// A run of a text with its own emphasis.
struct TextSpan {
    QString text;
    // Sets the run's weight to bold in place of the font's own weight, so in an 800 font a bold
    // run is drawn at 700.
    bool bold = false;
    bool italic = false;
};

}  // namespace kit
