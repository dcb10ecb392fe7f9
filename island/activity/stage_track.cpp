// The stage track.
#include "island/activity/stage_track.h"

#include <algorithm>

#include "island/activity/live_rules.h"
#include "island/core/theme.h"

namespace ostrel {

using namespace kit;

namespace {

// The centre of station i on a track w points wide: 9 points free at each end.
double stationX(double w, int i) {
    // At 318 points wide the stations fall at 9, 109, 209 and 309. The width is a double, so the
    // division by 3 keeps its fraction.
    return 9 + (w - 18) * i / 3;
}

// A part of the line, w × h, centred on the line's middle at x.
View at(const View& part, double x, double w, double h) {
    // The stack aligns its parts to the left edge, so half the part's width is taken off: a
    // 26-point marker centred at 109 is moved by 96.
    return part.frame(w, h).offset(x - w / 2, 0);
}

View line(const LiveInfo& a, int s, const Color& fill, const std::shared_ptr<Box<bool>>& pulse, double w) {
    // A finished activity holds the halo still, even after the pulse has been switched on.
    const bool pulsing = pulse->v() && !a.done;
    const Shape bar = Shape::capsule(CornerStyle::continuous);
    std::vector<View> parts;
    // The floor of 0 keeps a track narrower than 18 points from asking for a negative width.
    parts.push_back(Fill(bar, Color::white(1, 0.12)).frame(std::max(w - 18, 0.0), 4).offset(9, 0));
    // The covered stretch begins 9 points in, so that margin is taken off the station's centre. At
    // 318 points, stage 2 covers 200 and stage 0 covers nothing.
    parts.push_back(Fill(bar, fill)
                        .frame(std::max(stationX(w, s) - 9, 0.0), 4)
                        .offset(9, 0)
                        .tag(QStringLiteral("stage.covered")));
    for (int i = 0; i < 4; ++i) {
        // The current station shrinks to nothing because the marker stands there, but it stays in
        // the list with its tag.
        const double d = i == s ? 0 : 8;
        const View station = Fill(Shape::circle(), i <= s ? fill : Color::white(1, 0.18))
                                 .tag(QStringLiteral("stage.station.%1").arg(i));
        parts.push_back(at(station, stationX(w, i), d, d));
    }
    // Each beat grows the halo from 26 to 32.5 points while it fades out.
    const View halo =
        Fill(Shape::circle(), fill.opacity(0.25))
            .frame(26, 26)
            .tag(QStringLiteral("stage.halo"))
            .scaleEffect(pulsing ? 1.25 : 1)
            .opacity(pulsing ? 0 : 1)
            // On the halo itself, so that the beat starts once the line is laid out.
            .onAppear([pulse] {
                // The flag is set once and stays true; the repeating animation makes the beats,
                // each starting afresh instead of running backwards.
                withAnimation(Animation::easeOut(1.4).repeatForever(false), [&] { pulse->set(true); });
            });
    const View marker = ZStack({halo, Fill(Shape::circle(), fill).frame(22, 22),
                                Symbol(a.done ? QStringLiteral("checkmark") : mover(a))
                                    .font(Font::system(10, Font::bold))
                                    .foreground(Color::rgb(0, 0, 0, 0.75))})
                            .tag(QStringLiteral("stage.marker"));
    // Added last so that it draws over the line and the stations.
    parts.push_back(at(marker, stationX(w, s), 26, 26));
    return ZStack(std::move(parts), Alignment::leading).frame(w, 26, Alignment::leading);
}

View labels(const LiveInfo& a, int s) {
    const std::array<QString, 4> names = steps(a);
    // The outer labels hug the ends of the row and the inner two are centred in their shares.
    const HAlign place[4] = {HAlign::leading, HAlign::center, HAlign::center, HAlign::trailing};
    std::vector<View> cells;
    for (int i = 0; i < 4; ++i) {
        const bool here = i == s;
        Frame share;
        // With no upper limit on any cell, the four can split the row evenly whatever their text.
        share.maxWidth = infinity;
        share.alignment = {place[i], VAlign::center};
        cells.push_back(Text(names[size_t(i)])
                            .font(Font::system(10, here ? Font::semibold : Font::regular))
                            .foreground(Color::white(1, here ? 0.9 : 0.4))
                            .frame(share)
                            .tag(QStringLiteral("stage.label.%1").arg(i)));
    }
    return HStack(std::move(cells), 0);
}

}  // namespace

View StageTrack(const LiveInfo& a) {
    return Stateful([a](StateCells& cells) {
        // The flag lives in a state cell, so a rebuild of the view does not start it over.
        const std::shared_ptr<Box<bool>> pulse = cells.box(false);
        // Clamped while still 64 bits wide, so a huge value becomes 3 before it is narrowed to
        // int. The result also indexes the four labels, which is why it must stay within 0 to 3.
        const int s = int(std::clamp<qint64>(a.stage, 0, 3));
        const Color fill = Color::from(a.done ? good : blend(a.color, Qt::white, 0.2));
        Frame lineFrame;
        lineFrame.height = 26;
        const View track = GeometryReader([a, s, fill, pulse](QSizeF size) {
                               return line(a, s, fill, pulse, size.width());
                           }).frame(lineFrame);
        return VStack({track, labels(a, s)}, 5);
    });
}

}  // namespace ostrel
