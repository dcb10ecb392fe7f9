// The seek bar: the position carried forward between reports, the track, and seeking by drag.
#include <algorithm>
#include <cmath>

#include "island/activity/now_playing.h"
#include "island/core/format.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

namespace {

// A duration counts only when it is a positive finite number.
bool hasDuration(const NowPlayingInfo& item) {
    return item.dur > 0 && std::isfinite(item.dur);
}

// The touch's share of the track; a track without width gives 0.
double trackFraction(double x, double width) {
    if (!(width > 0) || !std::isfinite(x)) return 0;
    return std::clamp(x / width, 0.0, 1.0);
}

struct SeekTimes {
    double shown = 0;     // the elapsed time on the left: the dragged time, else the live time
    double fraction = 0;  // of the duration
};

// The live time is the reported position carried forward while playing, never past the duration.
SeekTimes seekTimes(const NowPlayingInfo& item, std::optional<double> drag, double now) {
    SeekTimes t;
    if (!hasDuration(item)) return t;
    double live = item.pos + (item.playing ? now - item.at : 0);
    live = std::isfinite(live) ? std::min(live, item.dur) : 0;
    t.shown = drag ? item.dur * *drag : live;
    t.fraction = std::isfinite(t.shown / item.dur) ? t.shown / item.dur : 0;
    return t;
}

Frame labelFrame(double width, Alignment alignment) {
    Frame f;
    f.width = width;
    f.alignment = alignment;
    return f;
}

}  // namespace

View NowPlayingView::seekBar(Island& m, const NowPlayingInfo& item, const State& state) {
    Island* model = &m;
    const auto drag = state.drag;
    // Only this row follows the clock, twice a second.
    return TimelineView(Schedule::periodic(0.5), [model, item, drag](double now) {
        const bool dragging = drag->v().has_value();
        const SeekTimes t = seekTimes(item, drag->v(), now);
        const Font digits = Font::system(11, Font::medium).monoDigits();
        const View elapsed = Text(mmss(t.shown))
                                 .font(digits)
                                 .lineLimit(1)
                                 .foreground(Color::white(1, dragging ? 0.9 : 0.55))
                                 .frame(labelFrame(36, Alignment::leading))
                                 .tag(QStringLiteral("seek.elapsed"));
        const View remaining = Text(QStringLiteral("-") + mmss(std::max(item.dur - t.shown, 0.0)))
                                   .font(digits)
                                   .lineLimit(1)
                                   .foreground(Color::white(1, 0.55))
                                   .frame(labelFrame(40, Alignment::trailing))
                                   .tag(QStringLiteral("seek.remaining"));
        const View track = GeometryReader([model, item, drag, dragging, t](QSizeF size) {
            const double w = size.width();
            DragGesture g;
            g.minimumDistance = 0;
            g.onChanged = [item, drag, w](const DragValue& v) {
                if (!hasDuration(item)) return;
                withAnimation(Animation::spring(0.2, 0.9),
                              [&] { drag->set(trackFraction(v.location.x(), w)); });
            };
            // The seek lands in the model before the drag ends, so the fill settles on the target. The
            // drag ends whatever became of the duration meanwhile.
            g.onEnded = [model, item, drag, w](const DragValue& v) {
                if (hasDuration(item)) model->seek(item.dur * trackFraction(v.location.x(), w));
                if (drag->v()) withAnimation(Animation::spring(0.25, 0.9), [&] { drag->set(std::nullopt); });
            };
            const Shape capsule = Shape::capsule(CornerStyle::continuous);
            const View bar = ZStack({Fill(capsule, Color::white(1, 0.18)),
                                     Fill(capsule, Color::white(1, dragging ? 1 : 0.9))
                                         .frame(labelFrame(std::max(t.fraction * w, 0.0), Alignment::leading))
                                         .tag(QStringLiteral("seek.fill"))},
                                    Alignment::leading)
                                 .frame(unset, dragging ? 9 : 5)
                                 .tag(QStringLiteral("seek.bar"));
            return bar.frame(w, 16).contentShape(Shape::rectangle()).gesture(g);
        });
        return HStack({elapsed, track.frame(unset, 16).tag(QStringLiteral("seek.track")), remaining}, 9)
            .tag(QStringLiteral("seek"))
            .opacity(hasDuration(item) ? 1 : 0.35);
    });
}

}  // namespace ostrel
