// Painting the layer tree: shapes, stretched pictures, rims and soft shadows, clipped by masking layers.
#include "island/panel/morph_paint.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>

namespace ostrel {

namespace {

// A rounded rectangle in window points.
struct Shape {
    QRectF rect;
    double radius = 0;
};

// What a layer hands down while the tree is walked. The origin stays in the tree's bottom-left
// points, the shape is already flipped into window points, and the opacity is multiplied by that
// of the layers above.
struct Placed {
    QPointF origin;  // bottom-left corner of the layer's bounds in canvas points, for its sublayers
    Shape shape;
    double opacity = 1;
};

constexpr int kShadowRings = 10;

// Flips the frame with height - y - h: in a canvas 982 points high, a frame at y 332 and 600 high
// lands at window y 50.
Placed place(const Layer& l, QPointF parentOrigin, double now, double height, double parentOpacity) {
    QRectF f = l.presentedFrame(now).translated(parentOrigin);
    QRectF w(f.x(), height - f.y() - f.height(), f.width(), f.height());
    // The inner max keeps the upper bound at zero or more, since std::clamp is undefined when the
    // bounds cross.
    double r = std::clamp(l.presented(LayerProperty::cornerRadius, now).x(), 0.0,
                          std::max(0.0, std::min(w.width(), w.height()) / 2));
    double o = parentOpacity * std::clamp(l.presented(LayerProperty::opacity, now).x(), 0.0, 1.0);
    // QRectF calls the corner with the smallest x and y topLeft; with y pointing up that is the
    // bottom-left corner.
    return {f.topLeft(), {w, r}, o};
}

bool drawsItself(const Layer& l) {
    return l.background.isValid() || !l.contents.isNull() || l.borderWidth > 0;
}

// What a shadow follows: the layer's own shape when it draws or masks, else that of its first sublayer.
std::optional<Shape> outline(const Layer& l, const Placed& at, double now, double height) {
    if (drawsItself(l) || l.masksToBounds) return at.shape;
    // A bare group layer passes the question down, depth first, so the shadow follows the first
    // descendant that draws or masks.
    for (const auto& sub : l.sublayers())
        if (auto s = outline(*sub, place(*sub, at.origin, now, height, at.opacity), now, height)) return s;
    return std::nullopt;
}

// A soft shadow as rings of rising strength from outside the outline inwards; what lies further in
// is covered by the layer itself.
void paintShadow(QPainter& p, const Layer& l, const Shape& s, double strength, double now) {
    QColor c = l.shadowColor;
    double alpha =
        c.alphaF() * std::clamp(strength * l.presented(LayerProperty::shadowOpacity, now).x(), 0.0, 1.0);
    if (alpha <= 0) return;
    double blur = std::max(1.0, l.shadowRadius);
    // The rings abut and cover the band from blur outside the outline to blur inside it. With blur
    // 10 each is 2 wide, grow runs 9, 7, ... -9 and the strength 5 %, 15 %, ... 95 % of alpha.
    double ring = 2 * blur / kShadowRings;
    // The offset is in y-up points, so its y changes sign here.
    QRectF base = s.rect.translated(l.shadowOffset.x(), -l.shadowOffset.y());
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < kShadowRings; ++i) {
        double grow = blur - (i + 0.5) * ring;
        QRectF r = base.adjusted(-grow, -grow, grow, grow);
        if (r.width() <= 0 || r.height() <= 0) break;
        c.setAlphaF(float(alpha * (i + 0.5) / kShadowRings));
        p.setPen(QPen(c, ring));
        double radius = std::max(0.0, s.radius + grow);
        p.drawRoundedRect(r, radius, radius);
    }
}

void paintBody(QPainter& p, const Layer& l, const Shape& s, double opacity) {
    p.setOpacity(opacity);
    p.setPen(Qt::NoPen);
    if (l.background.isValid()) {
        p.setBrush(l.background);
        p.drawRoundedRect(s.rect, s.radius, s.radius);
    }
    if (!l.contents.isNull() && l.contents.width() > 0 && l.contents.height() > 0) {
        QBrush picture(l.contents);
        // Maps picture pixels onto the rectangle; filling with a brush instead of drawing the
        // image lets the rounded corners cut it.
        QTransform t;
        t.translate(s.rect.x(), s.rect.y());
        t.scale(s.rect.width() / l.contents.width(), s.rect.height() / l.contents.height());
        picture.setTransform(t);
        p.setBrush(picture);
        p.drawRoundedRect(s.rect, s.radius, s.radius);
    }
    if (l.borderWidth > 0) {
        // The pen straddles its path, so the path moves in by half the width to keep the rim
        // inside the shape; the radius shrinks with it.
        double half = l.borderWidth / 2;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(l.borderColor, l.borderWidth));
        double r = std::max(0.0, s.radius - half);
        p.drawRoundedRect(s.rect.adjusted(half, half, -half, -half), r, r);
    }
    // paintShadow sets no painter opacity and relies on finding 1; it takes the layer's opacity
    // through its strength argument.
    p.setOpacity(1);
}

void paintLayer(QPainter& p, const Layer& l, const Placed& at, double now, double height,
                const std::optional<Shape>& mask) {
    if (at.opacity <= 0) return;
    Shape shape = at.shape;
    bool clipped = false;
    if (mask) {
        // A layer that covers its mask takes the mask's shape, which keeps the corners antialiased.
        if (shape.rect.contains(mask->rect.adjusted(0.5, 0.5, -0.5, -0.5))) {
            shape = {shape.rect.intersected(mask->rect), std::max(shape.radius, mask->radius)};
        } else {
            QPainterPath path;
            path.addRoundedRect(mask->rect, mask->radius, mask->radius);
            p.save();
            p.setClipPath(path, Qt::IntersectClip);
            clipped = true;
        }
    }
    if (l.presented(LayerProperty::shadowOpacity, now).x() > 0)
        if (auto o = outline(l, at, now, height)) paintShadow(p, l, *o, at.opacity, now);
    paintBody(p, l, shape, at.opacity);
    // A masking layer replaces the mask instead of intersecting it: its shape is already cut to
    // the outer mask, or the painter's clip still holds for the whole subtree.
    std::optional<Shape> inner = l.masksToBounds ? std::optional<Shape>(shape) : mask;
    for (const auto& sub : l.sublayers())
        paintLayer(p, *sub, place(*sub, at.origin, now, height, at.opacity), now, height, inner);
    if (clipped) p.restore();
}

// Walks parents before sublayers with the same placing as the painter. Hidden layers are visited
// too, so the callbacks check the opacity.
template <typename Fn>
void eachPlaced(const Layer& l, const Placed& at, double now, double height, const Fn& fn) {
    fn(l, at);
    for (const auto& sub : l.sublayers())
        eachPlaced(*sub, place(*sub, at.origin, now, height, at.opacity), now, height, fn);
}

Placed rootPlaced(const Layer& root, double now, double height) {
    return place(root, {0, 0}, now, height, 1);
}

}  // namespace

void paintLayers(QPainter& p, const Layer& root, double now, double height) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintLayer(p, root, rootPlaced(root, now, height), now, height, std::nullopt);
}

QRectF paintedBounds(const Layer& root, double now, double height) {
    QRectF bounds;
    eachPlaced(root, rootPlaced(root, now, height), now, height, [&](const Layer& l, const Placed& at) {
        if (&l == &root || at.opacity <= 0) return;
        double m = 2;
        if (l.presented(LayerProperty::shadowOpacity, now).x() > 0)
            m += l.shadowRadius + std::max(std::abs(l.shadowOffset.x()), std::abs(l.shadowOffset.y()));
        bounds |= at.shape.rect.adjusted(-m, -m, m, m);
    });
    return bounds;
}

QRegion drawnArea(const Layer& root, double now, double height) {
    QRegion area;
    eachPlaced(root, rootPlaced(root, now, height), now, height, [&](const Layer& l, const Placed& at) {
        if (&l == &root || at.opacity <= 0 || !drawsItself(l)) return;
        QRect r = at.shape.rect.toAlignedRect();
        int d = int(std::ceil(at.shape.radius));
        // Without room for two corners along the shorter side, the whole rectangle is taken.
        if (d == 0 || 2 * d > std::min(r.width(), r.height())) {
            area += r;
            return;
        }
        // Two crossing bands leave out the four corner squares; the circles below fill in their
        // rounded part.
        area += r.adjusted(d, 0, -d, 0);
        area += r.adjusted(0, d, 0, -d);
        QSize corner(2 * d, 2 * d);
        area += QRegion(QRect(r.topLeft(), corner), QRegion::Ellipse);
        // QRect::right() is x + width - 1, hence the + 1: for x 100, width 800 and d 12 the square
        // starts at 876 and ends flush with the edge.
        area += QRegion(QRect(QPoint(r.right() - 2 * d + 1, r.top()), corner), QRegion::Ellipse);
        area += QRegion(QRect(QPoint(r.left(), r.bottom() - 2 * d + 1), corner), QRegion::Ellipse);
        area +=
            QRegion(QRect(QPoint(r.right() - 2 * d + 1, r.bottom() - 2 * d + 1), corner), QRegion::Ellipse);
    });
    return area;
}

}  // namespace ostrel
