// Painting the laid-out tree: each kind's drawing, effect layers cut to the painter's clip and kept while
// their subtree holds still, and culling of what the clip does not show.
#include <algorithm>
#include <cmath>

#include "island/kit/blur.h"
#include "island/kit/paint.h"

namespace kit {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kDeviceMargin = 64;  // layers may reach this far beyond the device

void paintChildren(Element& e, QPainter& p);
void paintElement(Element& e, QPainter& p);

double deviceScale(const QPainter& p) {
    return std::sqrt(std::abs(p.transform().determinant()));
}

// What the painter can still change, in device pixels: its clip within the device.
QRect deviceClip(const QPainter& p) {
    const QRect device = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : QRect();
    if (!p.hasClipping()) return device;
    const QRect clip = p.transform().mapRect(p.clipBoundingRect()).toAlignedRect();
    return device.isNull() ? clip : clip.intersected(device);
}

// The device area a layer over bounds must cover so that what the clip shows is right: the clip grown
// by how far the layer's effect reaches (blur), within the device plus a margin. Its edges snap out to
// a grid so that a layer whose bounds breathe (an animated blur) keeps its place, and with it the
// layers kept inside it.
QRect layerArea(const QPainter& p, const QRectF& bounds, int reach) {
    constexpr int grid = 16;
    const QRect exact = p.transform().mapRect(bounds).toAlignedRect();
    auto down = [](int v) { return v >= 0 ? v / grid * grid : -((-v + grid - 1) / grid * grid); };
    QRect area(QPoint(down(exact.left()), down(exact.top())),
               QPoint(down(exact.right() + grid) - 1, down(exact.bottom() + grid) - 1));
    const QRect clip = deviceClip(p);
    if (!clip.isNull()) area = area.intersected(clip.adjusted(-reach, -reach, reach, reach));
    if (p.device())
        area = area.intersected(QRect(0, 0, p.device()->width(), p.device()->height())
                                    .adjusted(-kDeviceMargin, -kDeviceMargin, kDeviceMargin, kDeviceMargin));
    return area;
}

BlurScratch& blurScratch() {
    static thread_local BlurScratch s;
    return s;
}

// A device area in the pixels of a layer drawn `shrink` times smaller than the device.
QRect shrunk(const QRect& device, int shrink) {
    auto down = [&](int v) { return v >= 0 ? v / shrink : -((-v + shrink - 1) / shrink); };
    auto up = [&](int v) { return v >= 0 ? (v + shrink - 1) / shrink : -((-v) / shrink); };
    return QRect(QPoint(down(device.left()), down(device.top())),
                 QPoint(up(device.right() + 1) - 1, up(device.bottom() + 1) - 1));
}

// Draws draw() with the painter's transform, shrink times smaller, into img covering area (layer pixels).
void drawIntoLayer(QImage& img, const QPainter& p, const QRect& area, const std::function<void(QPainter&)>& draw,
                   int shrink = 1) {
    if (img.size() != area.size()) img = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter lp(&img);
    lp.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    lp.setTransform(p.transform() * QTransform::fromScale(1.0 / shrink, 1.0 / shrink) *
                    QTransform::fromTranslate(-area.left(), -area.top()));
    draw(lp);
}

// Shows a layer covering area (layer pixels, shrink times smaller than the device) on the device.
void showLayer(QPainter& p, const QImage& img, const QRect& area, int shrink, double opacity,
               QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver) {
    p.save();
    p.resetTransform();
    p.setOpacity(p.opacity() * opacity);
    p.setCompositionMode(mode);
    if (shrink == 1) {
        p.drawImage(area.topLeft(), img);
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(area.topLeft()) * shrink, QSizeF(area.size()) * shrink), img);
    }
    p.restore();
}

void drawDevice(QPainter& p, const QImage& img, QPoint at, double opacity, QPainter::CompositionMode mode) {
    showLayer(p, img, QRect(at, img.size()), 1, opacity, mode);
}

// A blurred layer (blur, shadow) of e's children kept while e's subtree and the painter's transform
// hold and it covers what is needed. It is drawn as many times smaller than the device as its blur
// allows. Content that just changed is drawn for the needed area alone; content that holds still is
// drawn whole once so that later partial repaints reuse it. tint, when set, takes the content's
// alpha in that colour (a shadow).
void paintBlurredLayer(Element& e, QPainter& p, const QRectF& bounds, double sigma, const QColor* tint) {
    const int reach = static_cast<int>(std::ceil(sigma * 3)) + 2;
    const QRect needed = layerArea(p, bounds, reach);
    if (needed.isEmpty()) return;
    const int shrink = blurDownsampling(sigma);
    if (!e.layerCache) e.layerCache = std::make_unique<LayerCache>();
    LayerCache& c = *e.layerCache;
    const bool current = c.stamp == e.subtreeChanged && c.transform == p.transform() && !c.image.isNull() &&
                         c.shrink == shrink;
    if (current && c.device.contains(needed)) {
        showLayer(p, c.image, c.area, shrink, 1);
        return;
    }
    QRect device = needed;
    if (current) {
        // Unchanged but not covered: draw it all, within the device, for next time.
        device = p.transform().mapRect(bounds).toAlignedRect();
        if (p.device())
            device = device.intersected(QRect(0, 0, p.device()->width(), p.device()->height())
                                            .adjusted(-kDeviceMargin, -kDeviceMargin, kDeviceMargin, kDeviceMargin));
    }
    c.area = shrunk(device, shrink);
    drawIntoLayer(c.image, p, c.area, [&](QPainter& lp) { paintChildren(e, lp); }, shrink);
    if (tint) {
        QPainter tp(&c.image);
        tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tp.fillRect(c.image.rect(), *tint);
    }
    gaussianBlur(c.image, sigma / shrink, blurScratch());
    c.device = QRect(c.area.topLeft() * shrink, c.area.size() * shrink);
    c.transform = p.transform();
    c.stamp = e.subtreeChanged;
    c.shrink = shrink;
    showLayer(p, c.image, c.area, shrink, 1);
}

// How far (device pixels) a blur of sigma reaches.
int blurReach(double sigma) {
    return static_cast<int>(std::ceil(sigma * 3)) + 2;
}

bool hasLeafOnly(Element& e) {
    // One drawing leaf under single-child modifiers: opacity can go straight to the painter.
    Element* c = &e;
    while (c) {
        if (c->kind == Kind::shape || c->kind == Kind::text || c->kind == Kind::symbol || c->kind == Kind::image)
            return c->children.empty();
        if (c->children.size() != 1) return c->children.empty();
        switch (c->kind) {
            case Kind::blur:
            case Kind::shadow:
            case Kind::clip:
            case Kind::blend:
                return false;
            default:
                break;
        }
        c = c->children[0].get();
    }
    return true;
}

void paintOpacity(Element& e, QPainter& p) {
    const double o = std::clamp(e.p(OpacitySlot::value), 0.0, 1.0);
    if (o <= 0.001) return;
    if (o >= 0.999) {
        paintChildren(e, p);
        return;
    }
    if (hasLeafOnly(e)) {
        p.save();
        p.setOpacity(p.opacity() * o);
        paintChildren(e, p);
        p.restore();
        return;
    }
    // Group opacity: overlapping children blend as one picture.
    const QRect area = layerArea(p, visualBounds(e), 0);
    if (area.isEmpty()) return;
    drawIntoLayer(e.layer, p, area, [&](QPainter& lp) { paintChildren(e, lp); });
    drawDevice(p, e.layer, area.topLeft(), o, QPainter::CompositionMode_SourceOver);
}

void paintTransformed(Element& e, QPainter& p) {
    const UnitPoint u = e.node().as<AnchorData>().anchor;
    const QPointF a(e.frame.left() + u.x * e.frame.width(), e.frame.top() + u.y * e.frame.height());
    p.save();
    p.translate(a);
    if (e.kind == Kind::scale)
        p.scale(std::max(e.p(ScaleSlot::x), 1e-5), std::max(e.p(ScaleSlot::y), 1e-5));
    else
        p.rotate(e.p(RotationSlot::degrees));
    p.translate(-a);
    paintChildren(e, p);
    p.restore();
}

void paintBlur(Element& e, QPainter& p) {
    const double r = std::max(0.0, e.p(BlurSlot::radius));
    if (r < 0.05) {
        paintChildren(e, p);
        return;
    }
    paintBlurredLayer(e, p, visualBounds(e), r / 2 * deviceScale(p), nullptr);
}

void paintShadow(Element& e, QPainter& p) {
    const QColor c = colorAt(e, ShadowSlot::red);
    const double radius = std::max(0.0, e.p(ShadowSlot::radius));
    if (c.alphaF() > 0.001) {
        p.save();
        p.translate(e.p(ShadowSlot::x), e.p(ShadowSlot::y));
        const double margin = radius * 1.5 + 2;
        // The shadow is the content's alpha in the shadow colour, blurred.
        paintBlurredLayer(e, p, visualBounds(e).adjusted(-margin, -margin, margin, margin),
                          radius / 2 * deviceScale(p), &c);
        p.restore();
    }
    paintChildren(e, p);
}

void paintClip(Element& e, QPainter& p) {
    const Shape& s = e.node().as<Shape>();
    if (s.kind() == Shape::Kind::rectangle && !p.transform().isRotating()) {
        p.save();
        p.setClipRect(e.frame, Qt::IntersectClip);
        paintChildren(e, p);
        p.restore();
        return;
    }
    // Antialiased clip: draw the content, then keep only what lies inside the shape.
    const QRect area = layerArea(p, e.frame, 0);
    if (area.isEmpty()) return;
    const QPainterPath path = s.path(e.frame);
    drawIntoLayer(e.layer, p, area, [&](QPainter& lp) {
        paintChildren(e, lp);
        // Clear the whole layer outside the shape, content that reaches past the frame too; the edge
        // clears by its coverage.
        QPainterPath outside;
        outside.setFillRule(Qt::OddEvenFill);
        outside.addRect(QRectF(QPointF(0, 0), QSizeF(area.size())));
        outside.addPath(lp.transform().map(path));
        lp.resetTransform();
        lp.setCompositionMode(QPainter::CompositionMode_Clear);
        lp.fillPath(outside, Qt::black);
    });
    drawDevice(p, e.layer, area.topLeft(), 1, QPainter::CompositionMode_SourceOver);
}

void paintBlend(Element& e, QPainter& p) {
    const BlendMode m = e.node().as<BlendMode>();
    if (m == BlendMode::normal) {
        paintChildren(e, p);
        return;
    }
    const QPainter::CompositionMode mode = m == BlendMode::screen        ? QPainter::CompositionMode_Screen
                                           : m == BlendMode::plusLighter ? QPainter::CompositionMode_Plus
                                                                         : QPainter::CompositionMode_Multiply;
    const QRect area = layerArea(p, visualBounds(e), 0);
    if (area.isEmpty()) return;
    drawIntoLayer(e.layer, p, area, [&](QPainter& lp) { paintChildren(e, lp); });
    drawDevice(p, e.layer, area.topLeft(), 1, mode);
}

// The content and the mask each drawn into a layer of the same area; the content keeps the mask's alpha.
void paintMask(Element& e, QPainter& p) {
    Element* mask = activeChild(e, 1);
    const QRect area = layerArea(p, visualBounds(e), 0);
    if (!mask || area.isEmpty()) return;
    drawIntoLayer(e.layer, p, area, [&](QPainter& lp) { paintChildren(e, lp); });
    drawIntoLayer(e.maskLayer, p, area, [&](QPainter& lp) { paintElement(*mask, lp); });
    {
        QPainter lp(&e.layer);
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        lp.drawImage(0, 0, e.maskLayer);
    }
    drawDevice(p, e.layer, area.topLeft(), 1, QPainter::CompositionMode_SourceOver);
}

void paintScroll(Element& e, QPainter& p) {
    p.save();
    p.setClipRect(e.frame, Qt::IntersectClip);
    p.save();
    p.translate(scrollShift(e));
    paintChildren(e, p);
    p.restore();
    const auto& d = e.node().as<ScrollData>();
    const bool vertical = d.axis == Axis::vertical;
    const double visible = vertical ? e.frame.height() : e.frame.width();
    if (d.indicators && e.contentLength > visible + 0.5) {
        const double bar = std::max(20.0, visible * visible / e.contentLength);
        const double at = e.scrollOffset / (e.contentLength - visible) * (visible - bar);
        const QRectF knob = vertical
                                ? QRectF(e.frame.right() - 5, e.frame.top() + at + 2, 3, std::max(0.0, bar - 4))
                                : QRectF(e.frame.left() + at + 2, e.frame.bottom() - 5, std::max(0.0, bar - 4), 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRoundedRect(knob, 1.5, 1.5);
    }
    p.restore();
}

void paintSymbolEffect(Element& e, QPainter& p) {
    if (!e.effectPhase || !e.effectPhase->active()) {
        paintChildren(e, p);
        return;
    }
    // A bounce: the content swells and settles once.
    const double q = std::clamp(e.effectPhase->value(e.rt->now), 0.0, 1.0);
    const double s = 1 + 0.2 * std::sin(kPi * q);
    const QPointF c = e.frame.center();
    p.save();
    p.translate(c);
    p.scale(s, s);
    p.translate(-c);
    paintChildren(e, p);
    p.restore();
}

void paintOwn(Element& e, QPainter& p) {
    switch (e.kind) {
        case Kind::shape:
            paintShape(e, p);
            return;
        case Kind::text:
            paintText(e, p);
            return;
        case Kind::symbol:
            paintSymbol(e, p);
            return;
        case Kind::image:
            paintImage(e, p);
            return;
        case Kind::textField:
            paintTextField(e, p);
            return;
        case Kind::opacity:
            paintOpacity(e, p);
            return;
        case Kind::scale:
        case Kind::rotation:
            paintTransformed(e, p);
            return;
        case Kind::blur:
            paintBlur(e, p);
            return;
        case Kind::shadow:
            paintShadow(e, p);
            return;
        case Kind::clip:
            paintClip(e, p);
            return;
        case Kind::blend:
            paintBlend(e, p);
            return;
        case Kind::mask:
            paintMask(e, p);
            return;
        case Kind::scroll:
            paintScroll(e, p);
            return;
        case Kind::symbolEffect:
            paintSymbolEffect(e, p);
            return;
        default:
            paintChildren(e, p);
            return;
    }
}

void paintWithTransition(Element& e, QPainter& p) {
    TransitionState& s = *e.transition;
    const double now = e.rt->now;
    auto v = [&](int f) { return s.value(f, now); };
    const double opacity = std::clamp(v(TransitionState::opacity), 0.0, 1.0);
    const double scale = v(TransitionState::scale);
    const double dx = v(TransitionState::offsetX) + v(TransitionState::moveX) * e.frame.width();
    const double dy = v(TransitionState::offsetY) + v(TransitionState::moveY) * e.frame.height();
    const double blur = std::max(0.0, v(TransitionState::blur));
    if (opacity <= 0.001) return;
    p.save();
    p.translate(dx, dy);
    if (scale != 1) {
        const QPointF a(e.frame.left() + s.anchor.x * e.frame.width(), e.frame.top() + s.anchor.y * e.frame.height());
        p.translate(a);
        p.scale(std::max(scale, 1e-5), std::max(scale, 1e-5));
        p.translate(-a);
    }
    if (blur > 0.05 || opacity < 0.999) {
        const double sigma = blur / 2 * deviceScale(p);
        const double m = blur * 3;
        const QRect device = layerArea(p, visualBounds(e).adjusted(-m, -m, m, m), blurReach(sigma));
        if (!device.isEmpty()) {
            const int shrink = sigma >= 0.3 ? blurDownsampling(sigma) : 1;
            const QRect area = shrunk(device, shrink);
            drawIntoLayer(e.transitionLayer, p, area, [&](QPainter& lp) { paintOwn(e, lp); }, shrink);
            gaussianBlur(e.transitionLayer, sigma / shrink, blurScratch());
            showLayer(p, e.transitionLayer, area, shrink, opacity);
        }
    } else {
        paintOwn(e, p);
    }
    p.restore();
}

// Whether any of e could show inside the painter's clip. Transitions draw outside their bounds.
bool mayShow(Element& e, const QPainter& p, const QRect& clip) {
    if (e.transition || clip.isNull()) return true;
    const QRectF b = visualBounds(e);
    if (b.isEmpty() && b.width() <= 0 && b.height() <= 0) return e.kind != Kind::empty;
    return p.transform().mapRect(b).toAlignedRect().adjusted(-2, -2, 2, 2).intersects(clip);
}

void paintChildren(Element& e, QPainter& p) {
    if (e.children.empty()) return;
    std::vector<Element*>& order = e.order;
    backToFront(e, order);
    const QRect clip = deviceClip(p);
    for (Element* c : order)
        if (mayShow(*c, p, clip)) paintElement(*c, p);
}

void paintElement(Element& e, QPainter& p) {
    if (e.kind == Kind::empty) return;
    if (e.transition) {
        paintWithTransition(e, p);
        return;
    }
    paintOwn(e, p);
}

QRectF computeBounds(Element& e) {
    QRectF r = e.frame;
    Element* mask = e.kind == Kind::mask ? activeChild(e, 1) : nullptr;
    for (auto& c : e.children) {
        if (c.get() == mask) continue;  // nothing shows beyond the content
        const QRectF b = visualBounds(*c);
        if (!b.isEmpty()) r = r.isEmpty() ? b : r.united(b);
    }
    switch (e.kind) {
        case Kind::blur: {
            const double m = e.p(BlurSlot::radius) * 1.5;
            r.adjust(-m, -m, m, m);
            break;
        }
        case Kind::shadow: {
            const double m =
                e.p(ShadowSlot::radius) * 1.5 + std::max(std::abs(e.p(ShadowSlot::x)), std::abs(e.p(ShadowSlot::y)));
            r.adjust(-m, -m, m, m);
            break;
        }
        case Kind::scale: {
            const double s = std::max({1.0, e.p(ScaleSlot::x), e.p(ScaleSlot::y)});
            if (s > 1) r.adjust(-r.width() * (s - 1), -r.height() * (s - 1), r.width() * (s - 1), r.height() * (s - 1));
            break;
        }
        case Kind::symbolEffect: {
            const double m = std::max(r.width(), r.height()) * 0.2;
            r.adjust(-m, -m, m, m);
            break;
        }
        case Kind::rotation: {
            const double m = std::max(r.width(), r.height()) * 0.3;
            r.adjust(-m, -m, m, m);
            break;
        }
        case Kind::clip:
        case Kind::scroll:
            r = e.frame;
            break;
        default:
            break;
    }
    return r;
}

}  // namespace

QRectF visualBounds(Element& e) {
    // Kept while nothing at or below e changed (moving subtrees are stamped on every frame).
    if (e.boundsKey == e.subtreeChanged && e.boundsKey != 0) return e.bounds;
    e.bounds = computeBounds(e);
    e.boundsKey = e.subtreeChanged;
    return e.bounds;
}

void paintTree(Element& e, QPainter& p, double scale) {
    p.save();
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.scale(scale, scale);
    paintElement(e, p);
    p.restore();
}

}  // namespace kit
