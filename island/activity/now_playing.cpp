// The now-playing panel: its rows, the header with artwork and source line, and the transport.
#include "island/activity/now_playing.h"

#include "island/activity/cover_colors.h"
#include "island/blocks/icons.h"
#include "island/core/format.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

namespace {

// Puts the panel together: panel() takes the shown item and its cover once and stacks the header,
// the seek bar and the controls, with the chooser below while outOpen is set and a colour wash
// behind. The conversion to View wraps panel() in a Stateful whose cells hold the boxes that the
// seek bar, output button, chooser and volume control share across rebuilds. The builders return
// view values, and their button closures call back into the model at click time. Whether an item
// is from the Mac decides the artwork's width, its corner icon, the source line and the tooltip.
View artwork(Island& m, const NowPlayingInfo& item) {
    const bool wide = NowPlayingView::wideArt(m, item);
    const Shape corners = Shape::roundedRectangle(14, CornerStyle::continuous);
    StrokeStyle hairline;
    hairline.width = 0.5;
    // The player's icon hangs over the corner of a Mac item's cover.
    std::optional<QImage> icon;
    // Without a cover there is no icon lookup, and an empty icon turns the corner into an empty
    // view.
    if (NowPlayingView::isMac(item) && m.cover()) icon = AppIcon::of(item.pkg);
    const View corner = icon ? Image(*icon, ImageFit::stretch)
                                   .frame(26, 26)
                                   .tag(QStringLiteral("np.art.app"))
                                   .shadow(Color::rgb(0, 0, 0, 0.5), 3, 0, 1)
                                   .offset(7, 7)
                                   .transition(Transition::scale(0.01).combined(Transition::opacity()))
                                   .id(QStringLiteral("corner"))
                             : View();
    // The animation is tied to wide, so a change between 76 and 120 points is eased while other
    // redraws of the artwork are not.
    return ArtView(m, 76, 14, wide ? std::optional<double>(120) : std::nullopt)
        .tag(QStringLiteral("np.art"))
        .shadow(Color::rgb(0, 0, 0, 0.55), 12, 0, 8)
        .overlay(StrokeBorder(corners, Color::white(1, 0.1), hairline))
        .overlay(corner, Alignment::bottomTrailing)
        .animation(Animation::spring(0.42, 0.86), wide);
}

View openButton(Island& m, const NowPlayingInfo& item) {
    const View label =
        ZStack({Fill(Shape::circle(), Color::white(1, 0.12)), Symbol(QStringLiteral("arrow.up.forward.app"))
                                                                  .font(Font::system(13, Font::semibold))
                                                                  .foreground(Color::white(1, 0.85))})
            .frame(30, 30);
    Island* model = &m;
    return Button(
               label,
               [model] {
                   // Plays before the model is asked, so the button clicks audibly even when there
                   // is nothing to open.
                   model->effects().playSound(QStringLiteral("tap"), 0, 1);
                   model->openPlayer();
               },
               Pressy())
        .tooltip(NowPlayingView::openHelp(item))
        .tag(QStringLiteral("np.open"));
}

View header(Island& m, const NowPlayingInfo& item) {
    // The top padding sets the title 14 points below the artwork's upper edge, as the row is
    // aligned to the top.
    const View text = VStack({Text(item.title)
                                  .font(Font::system(17, Font::semibold))
                                  .lineLimit(1)
                                  .tag(QStringLiteral("np.title")),
                              NowPlayingView::sourceLine(item).tag(QStringLiteral("np.source"))},
                             3, HAlign::leading)
                          .padding(topEdge, 14);
    return HStack({artwork(m, item), text, Spacer(0), openButton(m, item)}, 14, VAlign::top);
}

View transport(Island& m, const NowPlayingInfo& item) {
    Island* model = &m;
    // The symbol names what a press will do, so a playing item shows pause.
    const QString toggle = item.playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
    return HStack({View(Round{QStringLiteral("backward.fill"), Color::clear(), Color::white(), 36,
                              [model] { model->media(QStringLiteral("prev")); }})
                       .tag(QStringLiteral("np.prev")),
                   View(Round{toggle, Color::white(1, 0.14), Color::white(), 46,
                              [model] { model->media(QStringLiteral("toggle")); }})
                       .tag(QStringLiteral("np.toggle")),
                   View(Round{QStringLiteral("forward.fill"), Color::clear(), Color::white(), 36,
                              [model] { model->media(QStringLiteral("next")); }})
                       .tag(QStringLiteral("np.next"))},
                  10);
}

View controls(Island& m, const NowPlayingInfo& item, const NowPlayingView::State& state) {
    // Both ends get frames of the same width, so the transport stays centred whatever the length
    // of the output name. 145 points also hold the open volume capsule, which takes 10 + 96 + 8 +
    // 18 + 10 = 142.
    Frame left;
    left.width = 145;
    left.alignment = Alignment::leading;
    Frame right = left;
    right.alignment = Alignment::trailing;
    // The two spacers share what the fixed frames and the transport leave over.
    return HStack({NowPlayingView::outButton(m, item, state).frame(left), Spacer(0), transport(m, item),
                   Spacer(0), NowPlayingView::volume(m, state).frame(right)},
                  0);
}

View panel(Island& m, const NowPlayingView::State& state) {
    const NowPlayingInfo item = NowPlayingView::shownItem(m);
    const std::optional<QImage> cover = m.cover();
    // Comes out empty when there are no colours to use, and the panel is then drawn without a
    // wash.
    const std::optional<CoverPair> pair = CoverColors::of(cover);
    // The cache key stays the same for copies of one image and differs for a new one, so redraws
    // keep the wash and a new cover replaces it. Zero stands for no cover.
    const qint64 coverId = cover ? cover->cacheKey() : 0;

    std::vector<View> rows{header(m, item), NowPlayingView::seekBar(m, item, state).padding(topEdge, 16),
                           controls(m, item, state).padding(topEdge, 12)};
    // The chooser is the last row and exists just while it is open, so the panel's height grows
    // and shrinks with it.
    if (state.outOpen->v())
        rows.push_back(
            VStack({NowPlayingView::outMenu(m, item, state)}, 2, HAlign::leading)
                .padding(6)
                .background(Fill(Shape::roundedRectangle(12, CornerStyle::continuous), Color::white(1, 0.08)))
                .tag(QStringLiteral("np.menu"))
                .padding(topEdge, 12)
                .transition(Transition::opacity().combined(Transition::move(Edge::top)))
                .id(QStringLiteral("menu")));
    // A new cover is a new wash: the old one fades out as the new one fades in.
    const View wash = pair ? View(CoverWash{*pair})
                                 .tag(QStringLiteral("np.wash"))
                                 .padding(topEdge, -60)
                                 .padding(horizontal, -30)
                                 .padding(bottomEdge, -60)
                                 .transition(Transition::opacity())
                                 .id(coverId)
                           : View();
    // The wash is attached outside the 22-point side padding, so its negative paddings reach
    // beyond the panel's full width. As a background it adds nothing to the panel's size.
    return VStack(std::move(rows), 0)
        .padding(horizontal, 22)
        .background(wash, Alignment::top)
        .animation(Animation::easeInOut(0.4), coverId);
}

}  // namespace

NowPlayingInfo NowPlayingView::shownItem(const Island& m) {
    // With nothing playing the builders get an empty item, so they need no case for a missing one.
    return m.playing().value_or(NowPlayingInfo{});
}

bool NowPlayingView::wideArt(const Island& m, const NowPlayingInfo& item) {
    if (!isMac(item)) return false;
    const std::optional<QImage> cover = m.cover();
    // A null image is treated like no cover at all.
    if (!cover || cover->isNull()) return false;
    const QSizeF points = QSizeF(cover->size()) / cover->devicePixelRatio();
    // A cover of 160 by 90 is wide, as 160 exceeds 1.3 * 90 = 117; one of 100 by 100 is not.
    return points.width() > 1.3 * points.height();
}

View NowPlayingView::sourceLine(const NowPlayingInfo& item) {
    const bool artist = !item.artist.isEmpty();
    View line;
    // In the Mac-only edition phone items take this branch too, so the line does not mention a
    // phone.
    if (isMac(item) || macOnly) {
        // The artist gives way before the place does.
        std::vector<View> parts;
        if (artist)
            parts.push_back(
                Text(item.artist).lineLimit(1).layoutPriority(0).tag(QStringLiteral("np.artist")));
        // The separator belongs to the place, which has the higher priority, so it survives when a
        // long artist is cut short. Without an artist the line starts with the place itself.
        parts.push_back(Text((artist ? QStringLiteral(" · ") : QString()) + item.macWhere())
                            .lineLimit(1)
                            .layoutPriority(1)
                            .tag(QStringLiteral("np.place")));
        line = HStack(std::move(parts), 0);
    } else {
        // A single text, so a long artist here can push the place out of sight, unlike in the
        // branch above.
        line =
            Text(artist ? item.artist + QStringLiteral(" · On your phone") : QStringLiteral("On your phone"))
                .lineLimit(1);
    }
    return line.font(Font::system(13)).foreground(Color::white(1, 0.62));
}

QString NowPlayingView::openHelp(const NowPlayingInfo& item) {
    if (isMac(item)) return QStringLiteral("Open ") + item.app;
    // A phone item without an app name still gives a whole sentence: "Open the app from your
    // phone".
    return QStringLiteral("Open ") + (item.app.isEmpty() ? QStringLiteral("the app") : item.app) +
           QStringLiteral(" from your phone");
}

NowPlayingView::operator View() const {
    // The closure takes the model's address and not this object, which may be a temporary that is
    // gone once it has been converted.
    Island* m = &m_;
    return Stateful([m](StateCells& cells) {
        // The values fill State in the order its fields are declared. Several boxes have the same
        // type, so swapping, say, volOpen and outOpen would compile and mix up their meaning.
        const State state{cells.box<std::optional<double>>(std::nullopt),
                          cells.box(false),
                          cells.box<std::optional<double>>(std::nullopt),
                          cells.box(false),
                          cells.box(-infinity),  // the first change of the first drag always sends
                          cells.box(false)};
        return panel(*m, state);
    });
}

}  // namespace ostrel
