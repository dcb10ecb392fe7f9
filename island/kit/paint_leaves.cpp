// Painting the leaves: shapes, texts with their content transitions, symbols and images.
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "island/kit/input.h"
#include "island/kit/paint.h"
#include "island/kit/symbols.h"

namespace kit {

// Reads go through Element::p, so a colour on its way to another comes out at its present value.
// The clamp keeps an in-between component usable: 1.08 becomes 1. An element without these slots
// reads 0 for all four, which is fully transparent.
QColor colorAt(Element& e, size_t i) {
    const Color c{std::clamp(e.p(i), 0.0, 1.0), std::clamp(e.p(i + 1), 0.0, 1.0),
                  std::clamp(e.p(i + 2), 0.0, 1.0), std::clamp(e.p(i + 3), 0.0, 1.0)};
    return c.qcolor();
}

namespace {

constexpr double kPi = 3.141592653589793;

// A foreground paint is looked up in the environment first. A plain colour is then read from the
// slots and not from the paint, because appendColor has put the resolved colour there and the
// slots are what animates. A gradient has no slots and comes straight from the paint.
QBrush brushFor(Element& e, const Paint& declared, const QRectF& r) {
    const Paint& paint = declared.isForeground() ? e.env->foreground : declared;
    if (!paint.isGradient()) return QBrush(colorAt(e, ShapeSlot::red));
    const Gradient& g = paint.gradient();
    // Maps a unit point into r: (0.5, 1) in a rect at left 10, top 0, 200 wide and 40 high gives
    // (110, 40).
    auto at = [&](UnitPoint u) { return QPointF(r.left() + u.x * r.width(), r.top() + u.y * r.height()); };
    QGradientStops stops;
    // QGradient takes stop positions from 0 to 1 only.
    for (const auto& s : g.stops) stops.push_back({std::clamp(s.location, 0.0, 1.0), s.color.qcolor()});
    if (g.kind == Gradient::Kind::linear) {
        QLinearGradient lg(at(g.start), at(g.end));
        lg.setStops(stops);
        return QBrush(lg);
    }
    // The focal circle shares the centre, so the colours run from startRadius out to endRadius.
    // The centre scales with r but the radii do not. The outer radius is kept above zero.
    QRadialGradient rg(at(g.center), std::max(0.01, g.endRadius), at(g.center), std::max(0.0, g.startRadius));
    rg.setStops(stops);
    return QBrush(rg);
}

}  // namespace

void paintShape(Element& e, QPainter& p) {
    const auto& d = e.node().as<ShapeData>();
    Shape s = d.shape;
    // The trim ends are taken from the slots, so a trim that is animating is cut at its present
    // ends.
    if (s.trimmed() || e.target.size() > ShapeSlot::shapeValues) s = s.trim(e.p(ShapeSlot::trimFrom), e.p(ShapeSlot::trimTo));
    std::vector<double> values;
    // paramsFor appends the shape's own animatable numbers last, so everything from shapeValues on
    // belongs to the shape.
    for (size_t i = ShapeSlot::shapeValues; i < e.target.size(); ++i) values.push_back(e.p(i));
    const double width = e.p(ShapeSlot::strokeWidth);
    // A stroke lies half on each side of its path. With a width of 4 the path moves in by 2, and
    // the stroke then fills the 4 units inside the edge. This has to happen before the path is
    // built.
    if (d.mode == ShapeMode::strokeBorder) s = s.inset(width / 2);
    const QPainterPath path = s.path(e.frame, &values);
    const QBrush brush = brushFor(e, d.paint, e.frame);
    if (d.mode == ShapeMode::fill) {
        p.fillPath(path, brush);
        return;
    }
    if (width <= 0) return;  // Qt would draw a hairline for a pen of width 0
    QPen pen(brush, width, Qt::SolidLine, d.stroke.cap, d.stroke.join);
    pen.setMiterLimit(d.stroke.miterLimit);
    if (!d.stroke.dash.empty() && width > 0) {
        QList<qreal> pattern;
        // Qt measures dashes in pen widths: a dash of 6 with a width of 2 becomes 3. The floor
        // keeps a zero entry as a tiny dash.
        for (double v : d.stroke.dash) pattern.push_back(std::max(0.01, v / width));
        // Qt wants an even count of dashes and gaps. An odd pattern such as 3, 1, 2 is written
        // twice, so dash and gap swap roles on the second round.
        if (pattern.size() % 2) pattern += pattern;
        pen.setDashPattern(pattern);
        pen.setDashOffset(d.stroke.dashPhase / width);
    }
    p.strokePath(path, pen);
}

void paintText(Element& e, QPainter& p) {
    const QColor c = colorAt(e, LeafSlot::red);
    const Input& in = *e.rt->input;
    // The highlight goes down before the text so that the letters stay on top of it.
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
    // The roll moves by the raw progress, which may run outside 0 to 1, while opacities use the
    // clamped one.
    const double q = e.change->progress.value(e.rt->now);
    const double qc = std::clamp(q, 0.0, 1.0);
    const double lh = e.frame.height();
    if (e.change->kind == ContentTransition::opacity) {
        p.save();
        p.setOpacity(p.opacity() * (1 - qc));
        // The old text gets 1000 units of extra width, so a frame sized for a shorter new text
        // still leaves it room.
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
    // True means the roll has been drawn digit by digit. Otherwise both texts roll as whole blocks
    // below.
    if (e.text->paintRoll(p, e.frame, c, e.change->old, q, dir)) return;
    p.save();
    // The clip hides the parts of both texts that slide beyond the frame.
    p.setClipRect(e.frame.adjusted(-2, -1, 2, 1), Qt::IntersectClip);
    p.save();
    p.setOpacity(p.opacity() * (1 - qc));
    // Counting up with a height of 20 and q at 0.25, the old text sits 4 above its place and the
    // new one 12 below its own. At q = 1 the new one is exactly in place.
    e.change->old.paint(p, e.frame.translated(0, dir * q * lh * 0.8), c);
    // Brings the opacity back before the new text multiplies in its own; the clip from the outer
    // save stays.
    p.restore();
    p.setOpacity(p.opacity() * qc);
    e.text->paint(p, e.frame.translated(0, -dir * (1 - q) * lh * 0.8), c);
    p.restore();
}

namespace {

void drawGlyph(Element& e, QPainter& p, const QString& name, double scale, double opacity) {
    const SymbolGlyph* g = symbolGlyph(name);
    if (!g || opacity <= 0.001) return;
    const double size = e.env->font.size * 1.2;
    QFont f(QStringLiteral("Material Icons"));
    // Pixel sizes are whole numbers, so the scale below makes up the rest: a font size of 14 wants
    // 16.8, the font is set to 17, and k becomes 16.8 / 17.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    f.setHintingPreference(QFont::PreferNoHinting);
    p.save();
    p.setOpacity(p.opacity() * opacity);
    p.translate(e.frame.center());
    if (g->rotation != 0) p.rotate(g->rotation);
    const double k = scale * size / f.pixelSize();
    p.scale(std::max(k, 1e-5), std::max(k, 1e-5));
    p.setFont(f);
    p.setPen(colorAt(e, LeafSlot::red));
    // One QChar holds one UTF-16 unit, so a glyph code must not exceed 0xFFFF.
    const QString glyph(QChar(static_cast<ushort>(g->code)));
    const QFontMetricsF fm(f);
    const double w = fm.horizontalAdvance(glyph);
    // The origin is now the frame's centre, so the box is laid evenly around it.
    p.drawText(QRectF(-w / 2, -fm.height() / 2, w, fm.height()), Qt::AlignCenter, glyph);
    p.restore();
}

}  // namespace

void paintSymbol(Element& e, QPainter& p) {
    const QString& name = e.node().as<SymbolData>().name;
    double opacity = 1;
    // The phase comes from the clock alone: opacity is 1 at time 0, 0.3 at 0.6 and 1 again at 1.2.
    // While settling the symbol stays fully opaque.
    if (e.env->symbolEffect == SymbolEffect::pulse && !e.rt->settling)
        opacity = 0.65 + 0.35 * std::cos(2 * kPi * std::fmod(e.rt->now, 1.2) / 1.2);
    if (!e.change) {
        drawGlyph(e, p, name, 1, opacity);
        return;
    }
    // Replace: the old symbol shrinks away while the new one grows in.
    const double q = std::clamp(e.change->progress.value(e.rt->now), 0.0, 1.0);
    // Halfway, both symbols are drawn at 0.75 of their size and half opacity.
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
    // Other fits draw the whole picture into the frame. The size checks keep the aspect division
    // away from zero.
    if (d.fit == ImageFit::fill && r.width() > 0 && r.height() > 0) {
        // Crop the picture to the frame's aspect, centred.
        const double want = r.width() / r.height(), have = source.width() / source.height();
        // A 400 by 200 picture in a square frame has aspect 2 against 1, so the middle 200 columns
        // from x = 100 are used. A 200 by 400 one loses rows at top and bottom in the same way.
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

}  // namespace kit
