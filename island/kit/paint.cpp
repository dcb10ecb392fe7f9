// Painting the laid-out tree with QPainter: shapes, text, symbols, images, effects and layers.
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "island/kit/blur.h"
#include "island/kit/input.h"
#include "island/kit/runtime.h"
#include "island/kit/symbols.h"

namespace kit {
namespace {

constexpr double kPi = 3.141592653589793;

QColor colorAt(Element& e, size_t i) {
    const Color c{std::clamp(e.p(i), 0.0, 1.0), std::clamp(e.p(i + 1), 0.0, 1.0),
                  std::clamp(e.p(i + 2), 0.0, 1.0), std::clamp(e.p(i + 3), 0.0, 1.0)};
    return c.qcolor();
}

QBrush brushFor(Element& e, const Paint& declared, const QRectF& r) {
    const Paint& paint = declared.isForeground() ? e.env->foreground : declared;
    if (!paint.isGradient()) return QBrush(colorAt(e, 0));
    const Gradient& g = paint.gradient();
    auto at = [&](UnitPoint u) { return QPointF(r.left() + u.x * r.width(), r.top() + u.y * r.height()); };
    QGradientStops stops;
    for (const auto& s : g.stops) stops.push_back({std::clamp(s.location, 0.0, 1.0), s.color.qcolor()});
    if (g.kind == Gradient::Kind::linear) {
        QLinearGradient lg(at(g.start), at(g.end));
        lg.setStops(stops);
        return QBrush(lg);
    }
    QRadialGradient rg(at(g.center), std::max(0.01, g.endRadius), at(g.center), std::max(0.0, g.startRadius));
    rg.setStops(stops);
    return QBrush(rg);
}

bool hasLeafOnly(Element& e) {
    // One drawing leaf under single-child modifiers: opacity can go straight to the painter.
    Element* c = &e;
    while (c) {
        if (c->kind == Kind::shape || c->kind == Kind::text || c->kind == Kind::symbol ||
            c->kind == Kind::image)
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

void paintChildren(Element& e, QPainter& p);
void paintElement(Element& e, QPainter& p);

// Draws e's subtree into an offscreen image covering bounds (stage points), then hands the image
// (in device pixels, with its device-space origin) to finish.
template <class Finish>
void withLayer(QImage& img, QPainter& p, QRectF bounds, const std::function<void(QPainter&)>& draw,
               Finish finish) {
    const QTransform t = p.transform();
    QRect device = t.mapRect(bounds).toAlignedRect();
    const QRect limit = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : device;
    device = device.intersected(limit.adjusted(-64, -64, 64, 64));
    if (device.isEmpty()) return;
    if (img.size() != device.size()) img = QImage(device.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter lp(&img);
        lp.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                          QPainter::TextAntialiasing);
        lp.setTransform(t * QTransform::fromTranslate(-device.left(), -device.top()));
        draw(lp);
    }
    finish(img, device.topLeft());
}

void drawDevice(QPainter& p, const QImage& img, QPoint at, double opacity, QPainter::CompositionMode mode) {
    p.save();
    p.resetTransform();
    p.setOpacity(p.opacity() * opacity);
    p.setCompositionMode(mode);
    p.drawImage(at, img);
    p.restore();
}

double deviceScale(const QPainter& p) {
    const QTransform& t = p.transform();
    return std::sqrt(std::abs(t.determinant()));
}

bool subtreeMoves(Element& e) {
    for (auto& m : e.motions)
        if (m.active()) return true;
    if (e.transition || e.change || e.leaving || (e.effectPhase && e.effectPhase->active())) return true;
    if (e.kind == Kind::symbol && e.env->symbolEffect == SymbolEffect::pulse) return true;
    if (e.kind == Kind::timeline && e.node().as<TimelineData>().schedule.kind == TimelineKind::everyFrame)
        return true;
    for (auto& c : e.children)
        if (subtreeMoves(*c)) return true;
    return false;
}

bool sameShadow(const ShadowCache& s, Element& e, const QPainter& p) {
    if (s.updates != e.rt->updates || s.frame != e.frame || s.transform != p.transform()) return false;
    for (int i = 0; i < 7; ++i)
        if (s.params[i] != e.p(static_cast<size_t>(i))) return false;
    return !subtreeMoves(e);
}

// Draws the kept shadow when nothing under it changed since it was made.
bool shadowCached(Element& e, QPainter& p) {
    if (!e.shadow || !sameShadow(*e.shadow, e, p)) return false;
    drawDevice(p, e.shadow->image, e.shadow->at, 1, QPainter::CompositionMode_SourceOver);
    return true;
}

void keepShadow(Element& e, const QPainter& p, const QImage& img, QPoint at) {
    if (subtreeMoves(e)) {
        e.shadow.reset();
        return;
    }
    if (!e.shadow) e.shadow = std::make_unique<ShadowCache>();
    ShadowCache& s = *e.shadow;
    s.image = img;
    s.at = at;
    s.transform = p.transform();
    s.frame = e.frame;
    s.updates = e.rt->updates;
    for (int i = 0; i < 7; ++i) s.params[i] = e.p(static_cast<size_t>(i));
}

void paintShape(Element& e, QPainter& p) {
    const auto& d = e.node().as<ShapeData>();
    Shape s = d.shape;
    if (s.trimmed() || e.target.size() > 6) s = s.trim(e.p(5), e.p(6));
    std::vector<double> values;
    for (size_t i = 7; i < e.target.size(); ++i) values.push_back(e.p(i));
    const double width = e.p(4);
    if (d.mode == ShapeMode::strokeBorder) s = s.inset(width / 2);
    const QPainterPath path = s.path(e.frame, &values);
    const QBrush brush = brushFor(e, d.paint, e.frame);
    if (d.mode == ShapeMode::fill) {
        p.fillPath(path, brush);
        return;
    }
    QPen pen(brush, width, Qt::SolidLine, d.stroke.cap, d.stroke.join);
    pen.setMiterLimit(d.stroke.miterLimit);
    if (!d.stroke.dash.empty() && width > 0) {
        QList<qreal> pattern;
        for (double v : d.stroke.dash) pattern.push_back(std::max(0.01, v / width));
        if (pattern.size() % 2) pattern += pattern;
        pen.setDashPattern(pattern);
        pen.setDashOffset(d.stroke.dashPhase / width);
    }
    p.strokePath(path, pen);
}

void paintText(Element& e, QPainter& p) {
    const QColor c = colorAt(e, 0);
    const Input& in = *e.rt->input;
    if (in.selecting == &e) {
        QColor highlight(80, 140, 255);
        highlight.setAlphaF(0.45);
        const auto [from, to] = in.selection();
        e.text->paintSelection(p, e.frame, from, to, highlight);
    }
    if (!e.change) {
        e.text->paint(p, e.frame, c);
        return;
    }
    const double q = e.change->progress.value(e.rt->now);
    const double qc = std::clamp(q, 0.0, 1.0);
    const double lh = e.frame.height();
    if (e.change->kind == ContentTransition::opacity) {
        p.save();
        p.setOpacity(p.opacity() * (1 - qc));
        e.change->old.arrange(e.frame.width() + 1000, e.frame.height());
        e.change->old.paint(p, e.frame, c);
        p.restore();
        p.save();
        p.setOpacity(p.opacity() * qc);
        e.text->paint(p, e.frame, c);
        p.restore();
        return;
    }
    // Numeric roll: the old value leaves upward (counting up) while the new one rises in; with
    // equal digit cells only the digits that changed move.
    const double dir = e.change->up ? -1 : 1;
    e.change->old.arrange(e.frame.width() + 1000, e.frame.height());
    if (e.text->paintRoll(p, e.frame, c, e.change->old, q, dir)) return;
    p.save();
    p.setClipRect(e.frame.adjusted(-2, -1, 2, 1), Qt::IntersectClip);
    p.save();
    p.setOpacity(p.opacity() * (1 - qc));
    e.change->old.paint(p, e.frame.translated(0, dir * q * lh * 0.8), c);
    p.restore();
    p.setOpacity(p.opacity() * qc);
    e.text->paint(p, e.frame.translated(0, -dir * (1 - q) * lh * 0.8), c);
    p.restore();
}

void drawGlyph(Element& e, QPainter& p, const QString& name, double scale, double opacity) {
    const SymbolGlyph* g = symbolGlyph(name);
    if (!g || opacity <= 0.001) return;
    const double size = e.env->font.size * 1.2;
    QFont f(QStringLiteral("Material Icons"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    f.setHintingPreference(QFont::PreferNoHinting);
    p.save();
    p.setOpacity(p.opacity() * opacity);
    p.translate(e.frame.center());
    if (g->rotation != 0) p.rotate(g->rotation);
    const double k = scale * size / f.pixelSize();
    p.scale(std::max(k, 1e-5), std::max(k, 1e-5));
    p.setFont(f);
    p.setPen(colorAt(e, 0));
    const QString glyph(QChar(static_cast<ushort>(g->code)));
    const QFontMetricsF fm(f);
    const double w = fm.horizontalAdvance(glyph);
    p.drawText(QRectF(-w / 2, -fm.height() / 2, w, fm.height()), Qt::AlignCenter, glyph);
    p.restore();
}

void paintSymbol(Element& e, QPainter& p) {
    const QString& name = e.node().as<SymbolData>().name;
    double opacity = 1;
    if (e.env->symbolEffect == SymbolEffect::pulse && !e.rt->settling)
        opacity = 0.65 + 0.35 * std::cos(2 * kPi * std::fmod(e.rt->now, 1.2) / 1.2);
    if (!e.change) {
        drawGlyph(e, p, name, 1, opacity);
        return;
    }
    // Replace: the old symbol shrinks away while the new one grows in.
    const double q = std::clamp(e.change->progress.value(e.rt->now), 0.0, 1.0);
    drawGlyph(e, p, e.change->oldSymbol, 1 - 0.5 * q, opacity * (1 - q));
    drawGlyph(e, p, name, 0.5 + 0.5 * q, opacity * q);
}

void paintImage(Element& e, QPainter& p) {
    const auto& d = e.node().as<ImageData>();
    if (d.image.isNull()) return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, d.smooth);
    const QRectF r = e.frame;
    QRectF source(QPointF(0, 0), QSizeF(d.image.size()));
    if (d.fit == ImageFit::fill && r.width() > 0 && r.height() > 0) {
        // Crop the picture to the frame's aspect, centred.
        const double want = r.width() / r.height(), have = source.width() / source.height();
        if (have > want) {
            const double w = source.height() * want;
            source = QRectF((source.width() - w) / 2, 0, w, source.height());
        } else {
            const double h = source.width() / want;
            source = QRectF(0, (source.height() - h) / 2, source.width(), h);
        }
    }
    p.drawImage(r, d.image, source);
    p.restore();
}

void paintWithTransition(Element& e, QPainter& p, const std::function<void(QPainter&)>& body) {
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
        const QPointF a(e.frame.left() + s.anchor.x * e.frame.width(),
                        e.frame.top() + s.anchor.y * e.frame.height());
        p.translate(a);
        p.scale(std::max(scale, 1e-5), std::max(scale, 1e-5));
        p.translate(-a);
    }
    if (blur > 0.05 || opacity < 0.999) {
        const QRectF bounds = visualBounds(e).adjusted(-blur * 3, -blur * 3, blur * 3, blur * 3);
        static thread_local std::vector<quint32> scratch;
        withLayer(e.transitionLayer, p, bounds, body, [&](QImage& img, QPoint at) {
            gaussianBlur(img, blur / 2 * deviceScale(p), scratch);
            drawDevice(p, img, at, opacity, QPainter::CompositionMode_SourceOver);
        });
    } else {
        body(p);
    }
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
        case Kind::opacity: {
            const double o = std::clamp(e.p(0), 0.0, 1.0);
            if (o <= 0.001) return;
            if (o >= 0.999) break;
            if (hasLeafOnly(e)) {
                p.save();
                p.setOpacity(p.opacity() * o);
                paintChildren(e, p);
                p.restore();
                return;
            }
            withLayer(
                e.layer, p, visualBounds(e), [&](QPainter& lp) { paintChildren(e, lp); },
                [&](QImage& img, QPoint at) {
                    drawDevice(p, img, at, o, QPainter::CompositionMode_SourceOver);
                });
            return;
        }
        case Kind::scale:
        case Kind::rotation: {
            const UnitPoint u = e.node().as<AnchorData>().anchor;
            const QPointF a(e.frame.left() + u.x * e.frame.width(), e.frame.top() + u.y * e.frame.height());
            p.save();
            p.translate(a);
            if (e.kind == Kind::scale)
                p.scale(std::max(e.p(0), 1e-5), std::max(e.p(1), 1e-5));
            else
                p.rotate(e.p(0));
            p.translate(-a);
            paintChildren(e, p);
            p.restore();
            return;
        }
        case Kind::blur: {
            const double r = std::max(0.0, e.p(0));
            if (r < 0.05) break;
            static thread_local std::vector<quint32> scratch;
            withLayer(
                e.layer, p, visualBounds(e), [&](QPainter& lp) { paintChildren(e, lp); },
                [&](QImage& img, QPoint at) {
                    gaussianBlur(img, r / 2 * deviceScale(p), scratch);
                    drawDevice(p, img, at, 1, QPainter::CompositionMode_SourceOver);
                });
            return;
        }
        case Kind::shadow: {
            const QColor c = colorAt(e, 0);
            const double radius = std::max(0.0, e.p(4)), dx = e.p(5), dy = e.p(6);
            if (c.alphaF() > 0.001) {
                p.save();
                p.translate(dx, dy);
                if (!shadowCached(e, p)) {
                    static thread_local std::vector<quint32> scratch;
                    const double margin = radius * 1.5 + 2;
                    const QRectF bounds = visualBounds(e).adjusted(-margin, -margin, margin, margin);
                    withLayer(
                        e.layer, p, bounds, [&](QPainter& lp) { paintChildren(e, lp); },
                        [&](QImage& img, QPoint at) {
                            // The shadow is the content's alpha in the shadow colour, blurred.
                            QPainter tint(&img);
                            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                            tint.fillRect(img.rect(), c);
                            tint.end();
                            gaussianBlur(img, radius / 2 * deviceScale(p), scratch);
                            keepShadow(e, p, img, at);
                            drawDevice(p, img, at, 1, QPainter::CompositionMode_SourceOver);
                        });
                }
                p.restore();
            }
            break;
        }
        case Kind::clip: {
            const Shape& s = e.node().as<Shape>();
            const QPainterPath path = s.path(e.frame);
            if (s.kind() == Shape::Kind::rectangle && !p.transform().isRotating()) {
                p.save();
                p.setClipRect(e.frame, Qt::IntersectClip);
                paintChildren(e, p);
                p.restore();
                return;
            }
            // Antialiased clip: draw the content, then keep only what lies inside the shape.
            withLayer(
                e.layer, p, e.frame,
                [&](QPainter& lp) {
                    paintChildren(e, lp);
                    // Clear everything outside the shape; the edge clears by its coverage.
                    QPainterPath outside;
                    outside.setFillRule(Qt::OddEvenFill);
                    outside.addRect(e.frame.adjusted(-4, -4, 4, 4));
                    outside.addPath(path);
                    lp.setCompositionMode(QPainter::CompositionMode_Clear);
                    lp.fillPath(outside, Qt::black);
                },
                [&](QImage& img, QPoint at) {
                    drawDevice(p, img, at, 1, QPainter::CompositionMode_SourceOver);
                });
            return;
        }
        case Kind::blend: {
            const BlendMode m = e.node().as<BlendMode>();
            if (m == BlendMode::normal) break;
            const QPainter::CompositionMode mode = m == BlendMode::screen ? QPainter::CompositionMode_Screen
                                                   : m == BlendMode::plusLighter
                                                       ? QPainter::CompositionMode_Plus
                                                       : QPainter::CompositionMode_Multiply;
            withLayer(
                e.layer, p, visualBounds(e), [&](QPainter& lp) { paintChildren(e, lp); },
                [&](QImage& img, QPoint at) { drawDevice(p, img, at, 1, mode); });
            return;
        }
        case Kind::scroll:
            p.save();
            p.setClipRect(e.frame, Qt::IntersectClip);
            paintChildren(e, p);
            if (const auto& d = e.node().as<ScrollData>();
                d.indicators && e.contentLength > (d.axis == Axis::vertical ? e.frame.height() : e.frame.width()) + 0.5) {
                const bool vertical = d.axis == Axis::vertical;
                const double h = vertical ? e.frame.height() : e.frame.width();
                const double bar = std::max(20.0, h * h / e.contentLength);
                const double y = e.scrollOffset / (e.contentLength - h) * (h - bar);
                const QRectF knob = vertical ? QRectF(e.frame.right() - 5, e.frame.top() + y + 2, 3, std::max(0.0, bar - 4))
                                             : QRectF(e.frame.left() + y + 2, e.frame.bottom() - 5, std::max(0.0, bar - 4), 3);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, 90));
                p.drawRoundedRect(knob, 1.5, 1.5);
            }
            p.restore();
            return;
        case Kind::symbolEffect:
            if (e.effectPhase && e.effectPhase->active()) {
                const double q = std::clamp(e.effectPhase->value(e.rt->now), 0.0, 1.0);
                const double s = 1 + 0.2 * std::sin(kPi * q);
                const QPointF c = e.frame.center();
                p.save();
                p.translate(c);
                p.scale(s, s);
                p.translate(-c);
                paintChildren(e, p);
                p.restore();
                return;
            }
            break;
        default:
            break;
    }
    paintChildren(e, p);
}

double zOf(Element* e) {
    Element* z = findInChain(e, Kind::zIndex);
    return z ? z->node().as<double>() : 0;
}

void paintChildren(Element& e, QPainter& p) {
    if (e.kind == Kind::background) {
        // The background goes under its base.
        Element* under = activeChild(e, 1);
        if (under) paintElement(*under, p);
        for (auto& c : e.children)
            if (c.get() != under) paintElement(*c, p);
        return;
    }
    bool anyZ = false;
    for (auto& c : e.children)
        if (zOf(c.get()) != 0) anyZ = true;
    if (!anyZ) {
        for (auto& c : e.children) paintElement(*c, p);
        return;
    }
    std::vector<Element*> order;
    for (auto& c : e.children) order.push_back(c.get());
    std::stable_sort(order.begin(), order.end(), [](Element* a, Element* b) { return zOf(a) < zOf(b); });
    for (Element* c : order) paintElement(*c, p);
}

void paintElement(Element& e, QPainter& p) {
    if (e.kind == Kind::empty) return;
    if (e.transition) {
        paintWithTransition(e, p, [&](QPainter& lp) { paintOwn(e, lp); });
        return;
    }
    paintOwn(e, p);
}

}  // namespace

QRectF visualBounds(Element& e) {
    QRectF r = e.frame;
    for (auto& c : e.children) {
        const QRectF b = visualBounds(*c);
        if (!b.isEmpty()) r = r.isEmpty() ? b : r.united(b);
    }
    switch (e.kind) {
        case Kind::blur: {
            const double m = e.p(0) * 1.5;
            r.adjust(-m, -m, m, m);
            break;
        }
        case Kind::shadow: {
            const double m = e.p(4) * 1.5 + std::max(std::abs(e.p(5)), std::abs(e.p(6)));
            r.adjust(-m, -m, m, m);
            break;
        }
        case Kind::scale: {
            const double s = std::max({1.0, e.p(0), e.p(1)});
            if (s > 1)
                r.adjust(-r.width() * (s - 1), -r.height() * (s - 1), r.width() * (s - 1),
                         r.height() * (s - 1));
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

void paintTree(Element& e, QPainter& p, double scale) {
    p.save();
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.scale(scale, scale);
    paintElement(e, p);
    p.restore();
}

}  // namespace kit
