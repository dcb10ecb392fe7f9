// The sample cover and video frame: three-colour gradients at a slant, the video with a play mark.
#include "island/demo/sample_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace ostrel {

namespace {

// A gradient across the whole rectangle at an angle measured counter-clockwise in y-up terms, as
// drawing systems with the origin at the bottom left give it; its ends are where the farthest
// corners project onto the gradient's line, so the first and last colours just touch two corners.
void fillAtAngle(QPainter& p, const QRectF& rect, double degrees, std::initializer_list<QColor> colors) {
    const double radians = degrees * std::numbers::pi / 180;
    const QPointF direction(std::cos(radians), -std::sin(radians));  // y-up turned into y-down
    const double reach =
        rect.width() / 2 * std::abs(direction.x()) + rect.height() / 2 * std::abs(direction.y());
    const QPointF centre = rect.center();
    QLinearGradient gradient(centre - direction * reach, centre + direction * reach);
    const double last = double(colors.size() - 1);
    int i = 0;
    for (const QColor& c : colors) gradient.setColorAt(i++ / last, c);
    p.fillRect(rect, gradient);
}

QImage drawn(int w, int h, bool (*art)(QPainter&, const QRectF&)) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    art(p, QRectF(0, 0, w, h));
    return image;
}

}  // namespace

bool coverArt(QPainter& p, const QRectF& rect) {
    fillAtAngle(p, rect, -50,
                {QColor::fromRgbF(0.48, 0.82, 1.0), QColor::fromRgbF(0.18, 0.42, 0.85),
                 QColor::fromRgbF(0.29, 0.18, 0.66)});
    return true;
}

bool videoFrameArt(QPainter& p, const QRectF& rect) {
    fillAtAngle(p, rect, -20,
                {QColor::fromRgbF(0.98, 0.55, 0.30), QColor::fromRgbF(0.85, 0.20, 0.35),
                 QColor::fromRgbF(0.25, 0.10, 0.40)});
    // The play mark's corners are given from the bottom left of a 480 × 270 frame.
    auto at = [&](double x, double y) {
        return QPointF(rect.left() + x * rect.width() / 480, rect.bottom() - y * rect.height() / 270);
    };
    QPainterPath mark;
    mark.addPolygon(QPolygonF({at(220, 105), at(220, 165), at(268, 135)}));
    mark.closeSubpath();
    p.fillPath(mark, QColor::fromRgbF(1, 1, 1, 0.85));
    return true;
}

QImage sampleCover() {
    return drawn(300, 300, coverArt);
}

QImage sampleVideoFrame() {
    return drawn(480, 270, videoFrameArt);
}

}  // namespace ostrel
