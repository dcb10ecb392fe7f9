// Satellite faces: the call, the transfer, a live activity or the music in a small disc.
#include "island/panel/satellites.h"

#include "island/activity/live_rules.h"
#include "island/blocks/icons.h"
#include "island/blocks/ring.h"
#include "island/core/theme.h"
#include "island/model/island.h"
#include "island/model/start_values.h"

namespace ostrel {

using namespace kit;

namespace {

// Stands in for the platform's symbol replacement: the old symbol shrinks and fades as the new one grows.
Transition replaceSymbol() {
    // Runs when a view's id changes, so the faces below use the symbol name as the id: a new name
    // makes a new view, and the old one leaves as it enters.
    return Transition::scale(0.5).combined(Transition::opacity());
}

View symbol(const QString& name, double size, int weight, const Color& color) {
    return Symbol(name).font(Font::system(size, weight)).foreground(color);
}

View callFace(Island& m, double d) {
    const bool muted = m.call->muted;
    const QString name = muted ? QStringLiteral("mic.slash.fill") : QStringLiteral("phone.fill");
    // Muting changes the name, and with it the id, so the phone is swapped for the struck-out
    // microphone. The pulse runs only while the microphone is live.
    return symbol(name, 0.4 * d, Font::semibold, Color::from(muted ? bad : good))
        .symbolEffect(SymbolEffect::pulse, !muted)
        .transition(replaceSymbol())
        .id(name);
}

View transferFace(Island& m, double d) {
    // A transfer can end while its bubble is still sliding out with the remembered kind; the disc
    // is then drawn empty.
    if (!m.transfer) return View();
    const TransferInfo& t = *m.transfer;
    const Color tint = Color::from(accent);
    if (t.state == QLatin1String("done"))
        return symbol(QStringLiteral("checkmark"), 0.36 * d, Font::bold, tint)
            .transition(Transition::scale(0.00001).combined(Transition::opacity()))
            .id(QStringLiteral("done"));
    // The id stays the same while progress changes, so the ring is kept and its arc animates. Only
    // the done state, with its own id, replaces it.
    return ZStack({ProgressRing(t.p, tint, Animation::spring(0.4, 0.9)),
                   symbol(kindIcon(t.kind), 0.28 * d, Font::semibold, tint)})
        .id(QStringLiteral("ring"));
}

View liveFace(Island& m, const QString& key, double d) {
    LiveInfo live;
    // The first activity with the key wins. If none has it, live keeps its default values and the
    // face is still drawn.
    for (const LiveInfo& l : m.lives.get())
        if (l.key == key) {
            live = l;
            break;
        }
    const Color tint = Color::from(live.done ? good : vivid(live.color));
    // A negative progress means there is none to show. The icon is then larger: on a 32-point disc
    // 0.42 gives 13.4 points, against 10.2 inside a ring.
    const bool ring = !live.done && live.progress >= 0;
    const QString name = glyph(live);
    const View icon =
        symbol(name, (ring ? 0.32 : 0.42) * d, Font::semibold, tint).transition(replaceSymbol()).id(name);
    if (!ring) return ZStack({icon});
    return ZStack({ProgressRing(live.progress, tint, Animation::spring(0.5, 0.9)), icon});
}

View content(Island& m, const Island::SatKind& kind, double d) {
    using C = Island::SatKind::Case;
    switch (kind.kind) {
        case C::call:
            return callFace(m, d);
        case C::music:
            // On a 32-point disc this passes 20 and 10, leaving 6 points of black on each side.
            return ArtView(m, d - 12, (d - 12) / 2);
        case C::transfer:
            return transferFace(m, d);
        case C::live:
            return liveFace(m, kind.key, d);
    }
    return View();
}

}  // namespace

View ProgressRing(double fraction, const Color& color, const Animation& animation) {
    return View(Ring{fraction, 2.2, color.opacity(0.22), color, animation}).padding(4);
}

View SatelliteFace(Island& m, bool left) {
    const double d = m.satD();
    const QList<Island::SatKind> kinds = m.bubbleKinds();
    Island::Kind shown;
    if (!left && !kinds.isEmpty()) shown = kinds.first();
    // With one bubble the left face has no kind of its own and falls back to lastSat2 below.
    if (left && kinds.size() >= 2) shown = kinds.at(1);
    const Island::SatKind drawn = shown ? *shown : (left ? m.lastSat2 : m.lastSat);

    // The face records what it shows, from its appearance on, so that it can keep drawing it
    // while it slides out after the activity ended.
    Island* model = &m;
    const auto remember = [model, left, shown] {
        // An empty kind is not stored, so the last real one survives the end of its activity.
        if (shown) (left ? model->lastSat2 : model->lastSat) = *shown;
    };

    std::vector<View> layers{Fill(Shape::circle(), Color::black())};
    if (!m.hasNotch) {
        StrokeStyle outline;
        outline.width = 0.5;
        layers.push_back(StrokeBorder(Shape::circle(), Color::white(1, 0.12), outline));
    }
    layers.push_back(content(m, drawn, d));
    // Left empty without a transfer, so a transfer starting or ending animates the face just as a
    // change of state does.
    std::optional<QString> transferState;
    if (m.transfer) transferState = m.transfer->state;
    return ZStack(std::move(layers))
        .frame(d, d)
        .animation(defaultSpring, transferState)
        .onAppear(remember)
        .onChange(shown, remember);
}

}  // namespace ostrel
