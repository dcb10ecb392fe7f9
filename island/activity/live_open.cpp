// The opened live list and its rows.
#include "island/activity/live_open.h"

#include "island/activity/live_card.h"
#include "island/activity/live_glyph.h"
#include "island/blocks/icons.h"
#include "island/blocks/view_parts.h"
#include "island/core/theme.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

namespace {

// The activity the card shows: the one that just changed while it is still listed, else the focus.
LiveInfo featured(Island& m) {
    // A key that has left the list falls through to the focus, so a late flash still features a
    // real activity. The record comes back as a copy, which no later change to the list can
    // disturb.
    if (m.liveFlash)
        for (const LiveInfo& l : m.lives.get())
            if (l.key == *m.liveFlash) return l;
    // With nothing focused a default record is returned, so the card is built even for an empty
    // list.
    return m.focusedLive().value_or(LiveInfo());
}

// A block under the card: 8 points down, with a faint line along its top.
View underLine(const View& block) {
    // The line is laid over the block after its padding, so it sits at the top of the 8 point gap
    // and not against the content.
    Frame hairline;
    hairline.height = 0.5;
    hairline.maxWidth = infinity;
    return block.padding(topEdge, 8)
        .overlay(Fill(Shape::rectangle(), Color::white(1, 0.08)).frame(hairline), Alignment::top);
}

// op names both the model's command and the tag: "prev" gives "live.music.prev". The 26 point
// frame comes before the content shape, so the whole square takes the click, not just the drawn
// symbol.
View transport(Island& m, const QString& op, const QString& symbol, double size) {
    // The action runs long after this call, so it keeps a pointer to the island and its own copy
    // of op. The island must outlive the button.
    Island* model = &m;
    return Button(
               Symbol(symbol)
                   .font(Font::system(size, Font::bold))
                   .foreground(Color::white())
                   .contentTransition(ContentTransition::replace)
                   .frame(26, 26)
                   .contentShape(Shape::rectangle()),
               [model, op] { model->media(op); }, Pressy())
        .tag(QStringLiteral("live.music.") + op);
}

View musicRow(Island& m, const NowPlayingInfo& p) {
    // The symbol shows what a click will do, not the current state. Both symbols send the same
    // "toggle"; the model picks the real command, such as "play" when paused.
    const QString toggle = p.playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
    return HStack({ArtView(m, 22, 5),
                   Text(p.title).font(Font::system(12, Font::medium)).foreground(Color::white()).lineLimit(1),
                   Text(p.artist).font(Font::system(12)).foreground(Color::white(1, 0.45)).lineLimit(1),
                   Spacer(6), transport(m, QStringLiteral("prev"), QStringLiteral("backward.fill"), 11),
                   transport(m, QStringLiteral("toggle"), toggle, 13),
                   transport(m, QStringLiteral("next"), QStringLiteral("forward.fill"), 11)},
                  9)
        .tag(QStringLiteral("live.music"));
}

}  // namespace

View LiveRow(const LiveInfo& a) {
    // The tint is settled once and captured by value, because the closure below runs again at each
    // tick.
    const Color tint = a.done ? Color::from(good) : Color::white(1, 0.8);
    const View shown = LiveValue(a, [tint](const QString& v) {
        return Text(v)
            .font(Font::system(12.5, Font::semibold, FontDesign::rounded).monoDigits())
            .foreground(tint)
            .lineLimit(1);
    });
    // The rectangular content shape lets the empty stretch of the spacer take taps too. The
    // handler holds its own copy of the record.
    return HStack(
               {LiveGlyph{a, 22},
                Text(a.title).font(Font::system(12.5, Font::medium)).foreground(Color::white()).lineLimit(1),
                Spacer(6), shown},
               9)
        .contentShape(Shape::rectangle())
        .onTapGesture([a] { openLiveApp(a); });
}

View LiveOpen(Island& m) {
    const LiveInfo f = featured(m);
    std::vector<View> blocks{LiveCard(m, f)};
    // This tests the flash itself, not whether its key was found: a flash for a vanished key shows
    // the focused card, still without rows or music.
    if (!m.liveFlash) {
        std::vector<LiveInfo> others;
        // List order is kept and the featured key skipped: with a to e listed and b featured, the
        // rows are a, c and d.
        for (const LiveInfo& l : m.lives.get())
            if (l.key != f.key && others.size() < 3) others.push_back(l);
        // An empty block would still bring its padding and hairline, so it is left out altogether.
        if (!others.empty())
            blocks.push_back(underLine(VStack({ForEach(
                                                  others, [](const LiveInfo& l) { return l.key; },
                                                  [](const LiveInfo& l) {
                                                      return LiveRow(l).tag(QStringLiteral("live.row.") +
                                                                            l.key);
                                                  })},
                                              7))
                                 .tag(QStringLiteral("live.rows")));
        // The dereference relies on musicLive() being true only while playing() holds an item, so
        // the check must come first.
        if (m.musicLive()) blocks.push_back(underLine(musicRow(m, *m.playing())));
    }
    return VStack(std::move(blocks), 10, HAlign::leading).padding(horizontal, 20).padding(bottomEdge, 14);
}

}  // namespace ostrel
