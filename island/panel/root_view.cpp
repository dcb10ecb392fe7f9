// The root island view: body, content switch, satellites, indicators and the frame springs.
#include "island/panel/root_view.h"

#include <algorithm>

#include "island/activity/call_views.h"
#include "island/activity/charge_view.h"
#include "island/activity/glance_view.h"
#include "island/activity/hud_view.h"
#include "island/activity/live_compact.h"
#include "island/activity/live_open.h"
#include "island/activity/music_compact.h"
#include "island/activity/now_playing.h"
#include "island/activity/pods_view.h"
#include "island/activity/toast_view.h"
#include "island/activity/transfer_view.h"
#include "island/blocks/island_shape.h"
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/notes/back_to_notes.h"
#include "island/notes/note_view.h"
#include "island/notes/notes_view.h"
#include "island/notes/pull_rail.h"
#include "island/notes/pull_tail.h"
#include "island/panel/pull_gesture.h"
#include "island/panel/satellites.h"
#include "island/search/drop_view.h"
#include "island/search/search_view.h"
#include "island/search/shelf_view.h"
#include "island/search/shot_ask_view.h"
#include "island/setup/intro_view.h"
#include "island/setup/setup_view.h"

namespace ostrel {

using namespace kit;

namespace {

bool isCompact(Mode mode) {
    return mode == Mode::idle || mode == Mode::callCompact || mode == Mode::transfer || mode == Mode::music ||
           mode == Mode::live;
}

// The content's top inset below the bar, or none.
std::optional<double> contentInset(Mode mode, double t) {
    switch (mode) {
        case Mode::notes:
        case Mode::np:
        case Mode::shot:
        case Mode::toast:
        case Mode::ringing:
        case Mode::callOpen:
        case Mode::pods:
        case Mode::glance:
        case Mode::drop:
        case Mode::liveOpen:
            return t + 6;
        case Mode::note:
        case Mode::shelf:
            return t + 4;
        case Mode::search:
            return t + 2;
        case Mode::intro:
            return t + 8;
        case Mode::setup:
            return t + 10;
        // No padding at all, not even t: in idle, pulling, hud, charge and the compact modes the
        // face starts at the top edge of the body.
        default:
            return std::nullopt;
    }
}

// The pill's compact faces sit 6.5 points lower, level with the pill's middle.
bool pillInset(Mode mode) {
    return mode == Mode::callCompact || mode == Mode::transfer || mode == Mode::music || mode == Mode::hud ||
           mode == Mode::charge || mode == Mode::live;
}

// Height and width have springs of their own so that they can settle at different speeds; pillBody
// uses the first pair, notchBody the second.
struct Springs {
    Animation pillH, pillW, notchH, notchW;
};

// A drag wins over compact: all four get the same quick spring, with the numbers of follow in
// body, so the outline keeps pace with the distances.
Springs springsFor(bool dragging, bool compact) {
    if (dragging) {
        const Animation a = Animation::interactiveSpring(0.18, 0.9, 0.25);
        return {a, a, a, a};
    }
    if (compact)
        return {Animation::spring(0.4, 0.88), Animation::spring(0.42, 0.78), Animation::spring(0.38, 0.92),
                Animation::spring(0.3, 0.94)};
    return {Animation::spring(0.46, 0.74), Animation::spring(0.5, 0.72), Animation::spring(0.42, 0.8),
            Animation::spring(0.52, 0.82)};
}

// Sets the height alone and leaves the width to widthFrame, so that the two can be animated apart.
// Aligned to the top, the body grows downward.
Frame heightFrame(double h) {
    Frame f;
    f.height = h;
    f.alignment = Alignment::top;
    return f;
}

Frame widthFrame(double w) {
    Frame f;
    f.width = w;
    return f;
}

// The content moves in from 8 points above, delayed a moment, and leaves quickly.
Transition contentTransition() {
    Transition in = Soft().combined(Transition::offset(0, -8));
    in.insertionAnimation = Animation::spring(0.42, 0.86).delay(0.04);
    Transition out = Soft();
    out.removalAnimation = Animation::easeOut(0.16);
    return Transition::asymmetric(in, out);
}

// The body hanging from the notch: its height and width settle on springs of their own.
View notchBody(Island& m, const View& content, QSizeF size, double r, double f, const Springs& s) {
    const double w = size.width(), h = size.height();
    // The outline's own fill is the body's black; the clip keeps the content inside its curves.
    const Shape outline = NotchShape(r, m.notchH);
    // The content is framed at w by h, and the scopes then animate the height and the width of the
    // whole stack separately. The outline ends up 16 points wider than the content. At f = 0 the
    // shadow is fully transparent.
    return ZStack({Fill(outline, Color::black()), content.frame(w, h, Alignment::top)}, Alignment::top)
        .animationScope(s.notchH, [h](const View& v) { return v.frame(heightFrame(h)); })
        .animationScope(s.notchW, [w](const View& v) { return v.frame(widthFrame(w + 16)); })
        .clipShape(outline)
        .shadow(Color::rgb(0, 0, 0, 0.45 * f), 24 * f, 0, 12 * f);
}

// The floating pill, 6.5 points under the top of the panel, with a faint outline.
View pillBody(Mode mode, const View& content, QSizeF size, double f, const Springs& s) {
    const double w = size.width(), h = size.height();
    const double pillY = IslandView::pillY(size), pillH = IslandView::pillH(size);
    // pillBody ends by pushing the pill down by pillY, and the offset takes the content back up by
    // the same amount, so insets count from the top of the panel here too. 39.5 is the least pill
    // height of 33 plus the 6.5 above it.
    const View inner = content.padding(topEdge, pillInset(mode) ? 6.5 : 0)
                           .frame(w, std::max(h, 39.5), Alignment::top)
                           .offset(0, -pillY);
    StrokeStyle outline;
    outline.width = 0.5;
    // The clip comes before the shadow, which it would otherwise cut off. The tag comes before the
    // padding, so it marks the pill without the gap above it. From f = 0 to 1 the shadow's opacity
    // goes from 0.28 to 0.48, its radius from 6 to 24 and its drop from 2 to 12.
    return ZStack({Fill(PillClip(), Color::black()), inner}, Alignment::top)
        .animationScope(s.pillH, [pillH](const View& v) { return v.frame(heightFrame(pillH)); })
        .animationScope(s.pillW, [w](const View& v) { return v.frame(widthFrame(w)); })
        .clipShape(PillClip())
        // The outline lies over the content; clicks go through it to the content.
        .overlay(Stroke(PillClip(), Color::white(1, 0.07 - 0.03 * f), outline).allowsHitTesting(false))
        .shadow(Color::rgb(0, 0, 0, 0.28 + 0.2 * f), 6 + 18 * f, 0, 2 + 10 * f)
        .tag(QStringLiteral("island.pill"))
        .padding(topEdge, pillY);
}

// A pull indicator over the island, at the bottom of its frame, taking no hits.
View indicator(const View& face, QSizeF size, const QString& tag) {
    return face.frame(size.width(), size.height(), Alignment::bottom).allowsHitTesting(false).tag(tag);
}

}  // namespace

double IslandView::pillH(QSizeF size) {
    // A height of 100 gives 93.5; below 39.5 the floor of 33 holds.
    return std::max(size.height() - 6.5, 33.0);
}

View IslandView::modeView(Mode mode) const {
    switch (mode) {
        case Mode::idle:
            return View();
        case Mode::np:
            return NowPlayingView(m_);
        case Mode::music:
            return MusicCompact{m_};
        case Mode::live:
            return LiveCompact(m_);
        case Mode::liveOpen:
            return LiveOpen(m_);
        case Mode::notes:
            return NotesView(m_);
        case Mode::note:
            return NoteView{m_};
        case Mode::pulling:
            return PullRail{m_};
        case Mode::ringing:
            return RingingView{m_};
        case Mode::callCompact:
            return CallCompact{m_};
        case Mode::callOpen:
            return CallOpen{m_};
        case Mode::hud:
            return HudView{m_};
        case Mode::charge:
            return ChargeView{m_};
        case Mode::pods:
            return PodsView{m_};
        case Mode::glance:
            return GlanceView{m_};
        case Mode::toast:
            return ToastView{m_};
        case Mode::transfer:
            return TransferCompact{m_};
        case Mode::shelf:
            return ShelfView{m_};
        case Mode::drop:
            return DropView{m_};
        case Mode::shot:
            return ShotAskView{m_};
        case Mode::search:
            return SearchView{m_};
        case Mode::setup:
            return SetupView{m_};
        case Mode::intro:
            return IntroView(m_);
    }
    return View();  // no such mode: every one is named above, and the compiler says when one is not
}

View IslandView::content(Mode mode) const {
    View v = modeView(mode).tag(QStringLiteral("island.content"));
    if (const auto inset = contentInset(mode, m_.contentTop())) v = v.padding(topEdge, *inset);
    if (mode == Mode::search) {
        // The push moves search up by a fifth of the lift, at most 24 points, and fades it between
        // 110 and 210: a lift of 160 leaves half the opacity.
        const double lift = m_.searchLift;
        v = v.offset(0, -std::min(0.2 * lift, 24.0)).opacity(1 - std::clamp((lift - 110) / 100, 0.0, 1.0));
    }
    const double hide = m_.hideLift;
    // The id changes with the mode, so the old face is removed and the new one inserted, which is
    // what runs the transition. While hiding, the face rises by a quarter of the lift up to 24
    // points and is gone at 130: a hideLift of 52 gives 13 points and an opacity of 0.6.
    return Fit(v, mode, m_, panel_.height())
        .offset(0, -std::min(0.25 * hide, 24.0))
        .opacity(1 - std::min(hide / 130, 1.0))
        .transition(contentTransition())
        .id(mode);
}

View IslandView::satellite(bool left, double w) const {
    const double s = m_.satD();
    // With a notch, 8 is half of the 16 points by which notchBody is wider than w, so x counts
    // from the body's edge. At the pill, x = 0 puts the satellite 2.5 points inside the edge.
    const double g = m_.hasNotch ? 8 : -2.5;
    const QList<Island::SatKind> kinds = m_.bubbleKinds();
    const double x = left ? m_.sat2X : m_.satX;
    const bool hidden = x < 0;
    const bool hovered = m_.satHover == (left ? -1 : 1);
    // From the middle of the island to the middle of the satellite: w = 200, g = 8, x = 6 and s =
    // 30 give 129.
    const double dx = w / 2 + g + x + s / 2;
    // The first kind sits on the right, the second on the left. It stays at its default while a
    // satellite lingers without a kind; hit testing is then off, so that default is not passed to
    // tapSatellite.
    Island::Kind kind;
    if (!left && !kinds.isEmpty()) kind = kinds.first();
    if (left && kinds.size() >= 2) kind = kinds.at(1);
    Island* model = &m_;
    return SatelliteFace(m_, left)
        .tag(left ? QStringLiteral("satellite.left") : QStringLiteral("satellite.right"))
        .scaleEffect(hovered ? 1.14 : 1, UnitPoint::top)
        .animation(Animation::spring(0.3, 0.65), int(m_.satHover))
        .offset(left ? -dx : dx, m_.hasNotch ? 0 : 6.5)
        .scaleEffect(hidden ? 0.45 : 1)
        .blur(hidden ? 4 : 0)
        .opacity(hidden ? 0 : 1)
        .allowsHitTesting(left ? kinds.size() >= 2 : !kinds.isEmpty())
        .onTapGesture([model, kind] { model->tapSatellite(kind); });
}

View IslandView::body() const {
    Island& m = m_;
    // Read once, so that size, content and gesture agree within a render.
    const Mode mode = m.mode();
    const QSizeF size = m.size(mode);
    const double h = size.height();
    const double u = m.hasNotch ? double(m.notchH) : 39.5;
    // How far the body is open: 0 at the resting height u, 1 from 56 points above it. With u = 32
    // and h = 60 it is 0.5, and the radius below is 21.
    const double f = std::clamp((h - u) / 56, 0.0, 1.0);
    const double r = mode == Mode::idle ? 12 : 12 + 18 * f;
    const bool compact = isCompact(mode);
    const bool dragging = m.hideLift > 0 || m.pull > 0 || m.noteHold > 0 || m.searchLift > 0 ||
                          m.searchPull > 0 || m.notesPull > 0 || m.notePull != 0;
    const Springs springs = springsFor(dragging, compact);
    const QList<Island::SatKind> kinds = m.bubbleKinds();

    // Painted in this order: the satellites slide out from behind the body, and the indicators lie
    // on top. The ids keep a part's identity when an entry before it comes or goes.
    std::vector<View> layer;
    // The linger flags keep a satellite drawn after its kind is gone, so it can still animate out.
    if (kinds.size() >= 2 || m.sat2Linger)
        layer.push_back(satellite(true, size.width()).id(QStringLiteral("left")));
    if (!kinds.isEmpty() || m.satLinger)
        layer.push_back(satellite(false, size.width()).id(QStringLiteral("right")));
    const View inside = content(mode);
    layer.push_back(
        (m.hasNotch ? notchBody(m, inside, size, r, f, springs) : pillBody(mode, inside, size, f, springs))
            .tag(QStringLiteral("island.body"))
            .id(QStringLiteral("body")));
    if (mode == Mode::notes && m.notesPull > 0)
        layer.push_back(
            indicator(NotesPullTail{m}, size, QStringLiteral("notes.tail")).id(QStringLiteral("tail")));
    if (mode == Mode::search && (m.searchPull > 0 || m.searchLift > 0))
        layer.push_back(
            indicator(BackToNotes{m}, size, QStringLiteral("back.to.notes")).id(QStringLiteral("back")));

    // Only the opacity goes to 0; the layer keeps its place and its size.
    const bool invisible = mode == Mode::idle && !m.hasNotch && !m.showPill;
    Frame layerFrame;
    layerFrame.width = panel_.width();
    layerFrame.height = std::max(h, 1.0);
    layerFrame.alignment = Alignment::top;
    const View island = ZStack(std::move(layer), Alignment::top)
                            .frame(layerFrame)
                            .tag(QStringLiteral("island.layer"))
                            .opacity(invisible ? 0 : 1)
                            .simultaneousGesture(PullGesture(m, mode));

    Island* model = &m;
    const Animation follow = Animation::interactiveSpring(0.18, 0.9, 0.25);
    // An animation here answers to a change of its own value. compact is that of the new mode, so
    // folding to a compact face uses closeSpring. The onChange conditions are booleans: going from
    // one satellite to two runs tickSatellite2 alone.
    return VStack({island, Spacer(0)}, 0)
        .frame(panel_.width(), panel_.height(), Alignment::top)
        .animation(compact ? closeSpring : openSpring, mode)
        .animation(defaultSpring, m.searchHeight())
        .animation(defaultSpring, m.measured.get())
        .animation(follow, double(m.pull))
        .animation(follow, double(m.notesPull))
        .animation(follow, double(m.notePull))
        .animation(follow, double(m.hideLift))
        .animation(follow, double(m.searchPull))
        .animation(follow, double(m.searchLift))
        .onChange(!kinds.isEmpty(), [model] { model->tickSatellite(); })
        .onChange(kinds.size() >= 2, [model] { model->tickSatellite2(); });
}

}  // namespace ostrel
