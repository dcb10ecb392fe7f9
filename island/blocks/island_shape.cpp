// The notch and pill outlines, height fitting of the fitted modes and the content cross-fade.
#include "island/blocks/island_shape.h"

#include <algorithm>
#include <cmath>

#include "island/core/log.h"
#include "island/model/island.h"

namespace ostrel {

// Builds the notch and pill outlines from the rectangle they are drawn in, and measures the
// content of fitted modes. Fit puts a clear geometry reader behind the padded content; the height
// it reads goes up through the HKey preference to measuredHeight, which drops unsuitable values
// and stores the rest in the model by mode. Soft gives coming and leaving content one common look.
QPainterPath notchPath(const QRectF& rect, double r, std::optional<double> bar) {
    const double w = rect.width(), h = rect.height();
    double radius = r;
    if (bar) {
        // The growth is spread over 56 points: with a bar of 32, a height of 60 gives k = 0.5 and
        // a radius of 21.
        const double k = (h - *bar) / 56;
        radius = k < 0 ? 12 : 12 + 18 * std::min(k, 1.0);
    }
    // Half the height and half the body between the two 8-point shoulders keep the bottom corners
    // from crossing. The lower bound is applied last, because a width under 16 makes that cap
    // negative.
    radius = std::max(0.0, std::min({radius, h / 2, (w - 16) / 2}));
    const double minX = rect.left(), maxX = rect.right(), minY = rect.top(), maxY = rect.bottom();
    QPainterPath p;
    p.moveTo(minX, minY);
    // The control point lies on the top edge straight above the body's side, which bends the
    // shoulder inward.
    p.quadTo(minX + 8, minY, minX + 8, minY + 8);
    p.lineTo(minX + 8, maxY - radius);
    p.quadTo(minX + 8, maxY, minX + 8 + radius, maxY);
    p.lineTo(maxX - 8 - radius, maxY);
    p.quadTo(maxX - 8, maxY, maxX - 8, maxY - radius);
    p.lineTo(maxX - 8, minY + 8);
    p.quadTo(maxX - 8, minY, maxX, minY);
    p.closeSubpath();
    return p;
}

kit::Shape NotchShape(double r, std::optional<double> bar) {
    return kit::Shape::custom(
        [bar](const QRectF& rect, const std::vector<double>& values) {
            return notchPath(rect, values.empty() ? 0 : values[0], bar);
        },
        {r});
}

double pillRadius(const QRectF& rect) {
    return std::max(0.0, std::min({rect.width() / 2, rect.height() / 2, 32.0}));
}

kit::Shape PillClip() {
    return kit::Shape::custom([](const QRectF& rect, const std::vector<double>&) {
        return kit::continuousRoundedRect(rect, pillRadius(rect));
    });
}

const kit::PreferenceKey& HKey() {
    static const kit::PreferenceKey key{QStringLiteral("HKey"), 0,
                                        [](double value, double next) { return std::max(value, next); }};
    return key;
}

namespace {

void measuredHeight(Island& m, Mode mode, double h, double panelHeight) {
    // A view that is leaving after a mode change must not write.
    if (m.mode() != mode) return;
    // Both bounds are exclusive: with a panel of 840, a height of 820 is refused.
    if (!(h > m.restH() && h < panelHeight - 20)) return;
    const double old = m.measured->value(mode, 0);
    // The comparison is with the stored height, not the last one seen, so slow changes still add
    // up: from 218, 218.4 is dropped and 218.6 is taken.
    if (std::abs(old - h) <= 0.5) return;
    trace(QStringLiteral("measured %1 %2 -> %3")
              .arg(modeName(mode))
              .arg(static_cast<qint64>(old))
              .arg(static_cast<qint64>(h)));
    m.measured.edit([&](QHash<Mode, double>& all) { all.insert(mode, h); });
}

}  // namespace

kit::View Fit(const kit::View& content, Mode mode, Island& m, double panelHeight) {
    if (!Island::fitted().contains(mode)) return content;
    const kit::View height = kit::GeometryReader(
        [](QSizeF size) { return kit::View(kit::Color::clear()).preference(HKey(), size.height()); });
    Island* model = &m;
    // The order matters: the content first takes its natural height, then gets the 18 points
    // below, and only then the reader behind it, so 200 points of content measure 218.
    return content.fixedSize(false, true)
        .padding(kit::bottomEdge, 18)
        .background(height)
        .onPreferenceChange(
            HKey(), [model, mode, panelHeight](double h) { measuredHeight(*model, mode, h, panelHeight); });
}

kit::Transition Soft() {
    kit::Transition t;
    for (kit::TransitionEffect* fx : {&t.insertion, &t.removal}) {
        fx->opacity = 0;
        fx->blur = 6;
        fx->scale = 0.97;
        fx->anchor = kit::UnitPoint::top;
    }
    return t;
}

}  // namespace ostrel
