// The ride track.
#include "island/activity/ride_track.h"

#include <algorithm>

#include "island/activity/live_rules.h"

namespace ostrel {

using namespace kit;

namespace {

// Draws a journey as a bar with a moving symbol and an end mark. RideTrack asks for the current
// fraction on each tick of its timeline, learns the width from the GeometryReader and hands both
// to track, which builds the layers. The kind of activity picks the symbol through vehicleOf and
// also the end mark, so a new kind may need a change in both places.
struct Vehicle {
    QString symbol;
    double size;
    double turn;  // degrees clockwise
};

Vehicle vehicleOf(const LiveInfo& a) {
    if (isKind(a, "progress")) return {QStringLiteral("circle.fill"), 9, 0};
    if (isKind(a, "flight")) return {QStringLiteral("airplane"), 13, 0};
    // The arrow points north; a quarter turn lays it along the bar.
    if (isKind(a, "nav")) return {QStringLiteral("location.north.fill"), 13, 90};
    // Any kind not named above rides as a car.
    return {QStringLiteral("car.side.fill"), 13, 0};
}

// The travel (w − 24) times the fraction, never narrower than 6 points.
double rideFill(double w, double p) {
    // At 224 points wide, half way gives 200 × 0.5 = 100. A fraction of 0.01 would give 2 and is
    // raised to 6, so a short stub shows even at the start.
    return std::max((w - 24) * p, 6.0);
}

View track(const LiveInfo& a, double p, double w) {
    // The last 24 points are kept free of travel, which leaves room for the end mark drawn at t +
    // 6.
    const double t = w - 24;
    const Color c = Color::from(a.color);
    const Shape bar = Shape::capsule(CornerStyle::continuous);
    const Animation glide = Animation::spring(0.8, 0.85);
    const Vehicle v = vehicleOf(a);
    const QString end = isKind(a, "progress") ? QStringLiteral("checkmark.circle.fill")
                                              : QStringLiteral("mappin.circle.fill");
    // Offsets count from the left edge because the stack is leading. The vehicle starts 8 points
    // behind the fill's front, at 92 when the fill is 100 wide, and is held at 0 near the start.
    // Fill and vehicle share one spring keyed to p, so they move together.
    return ZStack({Fill(bar, Color::white(1, 0.12)).frame(w, 4),
                   Fill(bar, Gradient::linear({c.opacity(0.4), c}, UnitPoint::leading, UnitPoint::trailing))
                       .frame(rideFill(w, p), 4)
                       .animation(glide, p)
                       .tag(QStringLiteral("ride.fill")),
                   Symbol(v.symbol)
                       .font(Font::system(v.size, Font::bold))
                       .foreground(Color::white())
                       .rotationEffect(v.turn)
                       .tag(QStringLiteral("ride.vehicle"))
                       .offset(std::max(t * p - 8, 0.0), 0)
                       .animation(glide, p),
                   Symbol(end)
                       .font(Font::system(14))
                       .foreground(Color::white(1, 0.55))
                       .tag(QStringLiteral("ride.end"))
                       .offset(t + 6, 0)},
                  Alignment::leading)
        .frame(w, 18, Alignment::leading);
}

}  // namespace

View RideTrack(const LiveInfo& a) {
    Frame height;
    height.height = 18;
    // The activity is captured by value, since the closure runs again on later ticks, when the
    // caller's reference may be gone.
    return TimelineView(Schedule::periodic(5), [a, height](double now) {
        const double p = along(a, now);
        return GeometryReader([a, p](QSizeF size) { return track(a, p, size.width()); }).frame(height);
    });
}

}  // namespace ostrel
