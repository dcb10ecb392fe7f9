// The ends of the music controls: the output button with its chooser, and the volume control.
#include <algorithm>
#include <cmath>

#include "island/activity/now_playing.h"
#include "island/core/time_source.h"
#include "island/model/island.h"
#include "island/model/start_values.h"

namespace ostrel {

using namespace kit;

namespace {

// Builds the two ends of the controls row as view values: a button that toggles the chooser, the
// chooser's rows, and a volume capsule that grows a slider while volOpen is set. The builders read
// the boxes in State to draw, and their closures later write those boxes or the model when an
// event arrives. In a volume drag every change updates volDrag at once, but reaches the model no
// sooner than sendGap after the last such send. The release then sends the final level and clears
// volDrag, and the hover handler reads releasedOutside to decide whether the slider stays open.
constexpr double sendGap = 0.15;  // seconds between volume sends during a drag

// The slider and the capsule around it, in points.
constexpr double sliderW = 96, sliderH = 16, volumeGap = 8, iconW = 18, capsulePad = 10, capsuleH = 30;

const Color chosenBlue = Color::rgb(0.04, 0.52, 1);

// An item with an empty title counts as absent, since the chooser would have nothing to show for
// it.
bool titled(const std::optional<NowPlayingInfo>& item) {
    return item && !item->title.isEmpty();
}

Frame widthFrame(double w) {
    Frame f;
    f.width = w;
    return f;
}

View header(const QString& text, double top) {
    return Text(text)
        .font(Font::system(11, Font::medium))
        .foreground(Color::white(1, 0.5))
        .padding(horizontal, 8)
        .padding(topEdge, top);
}

// A row of the chooser: an icon, a label, and something on the right.
View menuRow(const QString& icon, const View& label, const View& right) {
    // The fixed icon box lines the labels up from row to row whatever the symbol's own width, and
    // the Spacer pushes the right-hand view to the edge.
    return HStack({Symbol(icon).font(Font::system(12, Font::semibold)).frame(widthFrame(iconW)), label,
                   Spacer(), right},
                  9)
        .padding(horizontal, 8)
        .frame(unset, 30);
}

// Whether a slider drag released at this slider point is still over the control around the slider.
bool overControl(QPointF slider) {
    // The slider's top left corner is the origin, so the control begins left of it and above it.
    // With the constants here it spans x from -10 to 132 and y from -7 to 23, edges included.
    const QRectF control(-capsulePad, -(capsuleH - sliderH) / 2, sliderW + volumeGap + iconW + 2 * capsulePad,
                         capsuleH);
    return control.contains(slider);
}

}  // namespace

// The order of the tests decides when a name fits several rules: "AirPods Beats Buds" gives the
// AirPods symbol although it holds two of the listed words. A name that matches nothing, the empty
// one included, falls through to the item's source.
QString NowPlayingView::outIcon(const NowPlayingInfo& item, const QString& outputName) {
    const QString name = outputName.toLower();
    if (name.contains(QLatin1String("airpods"))) return QStringLiteral("airpodspro");
    // These are matched as substrings of the lower-cased name, so they must be lower case
    // themselves: "head" finds "USB Headset" and "bud" finds "Galaxy Buds3 Pro".
    for (const char* word : {"bud", "head", "beats"})
        if (name.contains(QLatin1String(word))) return QStringLiteral("headphones");
    return isMac(item) ? QStringLiteral("laptopcomputer") : QStringLiteral("iphone.gen3");
}

QString NowPlayingView::volumeIcon(double level) {
    // Written as a negation so that NaN, which fails every comparison, also lands on the muted
    // symbol. The later bounds belong to the louder side: 0.34 already gives two waves and 0.67
    // three.
    if (!(level > 0.001)) return QStringLiteral("speaker.slash.fill");
    if (level < 0.34) return QStringLiteral("speaker.wave.1.fill");
    if (level < 0.67) return QStringLiteral("speaker.wave.2.fill");
    return QStringLiteral("speaker.wave.3.fill");
}

QString NowPlayingView::shortOutputName(const QString& outputName) {
    // Works on a copy and takes out every occurrence. The match needs the leading space and the
    // capital, so "Desk Speakers" becomes "Desk" while "Desk speakers" stays as it is.
    return QString(outputName).remove(QStringLiteral(" Speakers"), Qt::CaseSensitive);
}

View NowPlayingView::outButton(Island& m, const NowPlayingInfo& item, const State& state) {
    const QString name = m.outputName();
    const bool open = state.outOpen->v();
    // The symbol is chosen from the full name; shortening affects the text alone.
    const QString icon = outIcon(item, name);
    const View label =
        HStack({Symbol(icon).font(Font::system(12, Font::semibold)).tag(QStringLiteral("np.out.icon")),
                Text(shortOutputName(name))
                    .font(Font::system(12, Font::medium))
                    .lineLimit(1)
                    .minimumScaleFactor(0.8)
                    .tag(QStringLiteral("np.out.name")),
                Symbol(QStringLiteral("chevron.down"))
                    .font(Font::system(8, Font::bold))
                    .opacity(0.6)
                    .rotationEffect(open ? 180 : 0)},
               6)
            .foreground(Color::white(1, 0.85))
            .padding(horizontal, 10)
            .frame(unset, 30)
            .background(Fill(Shape::capsule(CornerStyle::continuous), Color::white(1, open ? 0.2 : 0.1)));
    // The closure runs long after this function returns, so it takes a pointer to the model, which
    // must outlive the view, and its own share of the box.
    Island* model = &m;
    const auto outOpen = state.outOpen;
    return Button(
               label,
               [model, outOpen] {
                   model->effects().playSound(QStringLiteral("tap"), 0, 1);
                   // Flips the value the box holds at the click, not the one this button was drawn
                   // with.
                   withAnimation(Animation::spring(0.3, 0.86), [&] { outOpen->set(!outOpen->v()); });
               },
               Pressy())
        .tag(QStringLiteral("np.out"));
}

// Returns the rows as a Group without a stack of its own, so spacing and alignment come from the
// stack in panel() that holds them.
View NowPlayingView::outMenu(Island& m, const NowPlayingInfo& item, const State& state) {
    const QString name = m.outputName();
    std::vector<View> items;
    items.push_back(header(QStringLiteral("Sound comes out of"), 4));
    items.push_back(menuRow(outIcon(item, name), Text(name).font(Font::system(13)),
                            Text(isMac(item) ? QStringLiteral("this Mac") : QStringLiteral("your phone"))
                                .font(Font::system(11))
                                .foreground(Color::white(1, 0.5)))
                        .tag(QStringLiteral("np.menu.output")));
    // Looks at both of the model's items, because the one passed in is just the item on display.
    // The test also ensures that the two optionals hold values before they are dereferenced below.
    if (titled(m.np) && titled(m.macNP)) {
        items.push_back(
            header(QStringLiteral("The notch controls"), 6).tag(QStringLiteral("np.menu.sources")));
        struct Source {
            QString key, label;
            NowPlayingInfo item;
        };
        Island* model = &m;
        const auto outOpen = state.outOpen;
        for (const Source& s : {Source{QStringLiteral("fold"), QStringLiteral("Your phone"), *m.np},
                                Source{QStringLiteral("mac"), QStringLiteral("This Mac"), *m.macNP}}) {
            // Marks the row by the item on display, not by npSource.
            const bool chosen = item.source == s.key;
            // From here this name hides the State parameter, which is why outOpen is copied before
            // the loop. A paused "Night" reads "Night · paused".
            const QString state = s.item.title + (s.item.playing ? QString() : QStringLiteral(" · paused"));
            const Shape back = Shape::roundedRectangle(7, CornerStyle::continuous);
            // The content shape makes the whole rounded row take clicks, also where its fill is
            // clear.
            const View row =
                menuRow(s.key == QLatin1String("mac") ? QStringLiteral("laptopcomputer")
                                                      : QStringLiteral("iphone.gen3"),
                        Text(s.label).font(Font::system(13, chosen ? Font::semibold : Font::regular)),
                        Text(state).font(Font::system(11)).foreground(Color::white(1, 0.6)).lineLimit(1))
                    .background(Fill(back, chosen ? chosenBlue : Color::clear()))
                    .contentShape(back);
            // The closure needs its own copy of the key, since s refers to an element of a list
            // that is gone after the loop.
            const QString key = s.key;
            items.push_back(
                Button(row, [model, outOpen, key] {
                    model->effects().playSound(QStringLiteral("tap"), 0, 1);
                    // The source change and the closing of the chooser share one animation, so the
                    // panel moves once.
                    withAnimation(defaultSpring, [&] {
                        model->npSource = key;
                        outOpen->set(false);
                    });
                }).tag(QStringLiteral("np.menu.") + key + (chosen ? QStringLiteral(".chosen") : QString())));
        }
    }
    return Group(std::move(items));
}

View NowPlayingView::volume(Island& m, const State& state) {
    Island* model = &m;
    const State s = state;
    // During a drag the pointer's level wins over the model's, so the fill and the icon do not
    // wait for the thinned sends.
    const double level = s.volDrag->v().value_or(m.volume());
    const bool open = s.volOpen->v();
    std::vector<View> parts;
    if (open) {
        const View slider = GeometryReader([model, s, level](QSizeF size) {
            const double w = size.width();
            // Turns a pointer position into a level from 0 to 1: on a 96-point slider x = 48 gives
            // 0.5 and x = 134 gives 1. A zero width or a non-finite x gives 0 instead of a bad
            // division.
            auto fraction = [w](const DragValue& v) {
                return w > 0 && std::isfinite(v.location.x()) ? std::clamp(v.location.x() / w, 0.0, 1.0)
                                                              : 0.0;
            };
            DragGesture g;
            // With no minimum distance a bare press counts as a change, so a click on the track
            // sets the level without any movement.
            g.minimumDistance = 0;
            g.onChanged = [model, s, fraction](const DragValue& v) {
                const double f = fraction(v);
                // Stored before the gap is tested, so the drawing follows even those changes that
                // are not sent.
                s.volDrag->set(f);
                // Thinned by the monotonic clock, so a wall clock stepped back cannot stop the sends.
                const double now = timeSource().monotonic();
                if (now - s.lastVolSend->v() > sendGap) {
                    s.lastVolSend->set(now);
                    model->setVolume(f);
                }
            };
            g.onEnded = [model, s, fraction](const DragValue& v) {
                // Ignores the gap, so the final level is sent even right after another send, and
                // leaves lastVolSend alone, so the gap still counts from the last change sent.
                model->setVolume(fraction(v));
                s.releasedOutside->set(!overControl(v.location));
                s.volDrag->set(std::nullopt);
            };
            const Shape capsule = Shape::capsule(CornerStyle::continuous);
            // The value sent may leave the track; the drawn fill does not.
            const double fill = std::clamp(level * w, 0.0, std::max(w, 0.0));
            // The track is drawn 5 points high, but the outer frame and its rectangular content
            // shape let a drag start anywhere in the 16-point height.
            return ZStack({Fill(capsule, Color::white(1, 0.18)), Fill(capsule, Color::white())
                                                                     .frame(widthFrame(fill))
                                                                     .tag(QStringLiteral("np.volume.fill"))},
                          Alignment::leading)
                .frame(unset, 5)
                .frame(w, sliderH)
                .contentShape(Shape::rectangle())
                .gesture(g);
        });
        Transition appear = Transition::opacity().combined(Transition::move(Edge::trailing));
        parts.push_back(slider.frame(sliderW, sliderH)
                            .tag(QStringLiteral("np.volume.slider"))
                            .transition(appear)
                            .id(QStringLiteral("slider")));
    }
    // Placed after the slider, and the capsule is aligned to the trailing edge in controls(), so
    // opening grows it to the left and the icon keeps its place.
    parts.push_back(Symbol(volumeIcon(level))
                        .font(Font::system(12, Font::semibold))
                        .foreground(Color::white(1, 0.85))
                        .frame(widthFrame(iconW))
                        .tag(QStringLiteral("np.volume.icon")));
    const Shape capsule = Shape::capsule(CornerStyle::continuous);
    const Animation swing = Animation::spring(0.28, 0.86);
    // overControl() computes its rectangle from this gap, padding and height; a change to the
    // layout here must be made there too.
    return HStack(std::move(parts), volumeGap)
        .padding(horizontal, capsulePad)
        .frame(unset, capsuleH)
        .background(Fill(capsule, Color::white(1, open ? 0.14 : 0.1)))
        .contentShape(capsule)
        .onHover([s, swing](bool inside) {
            // Entering opens; leaving keeps a slider open that is being dragged or was let go off the
            // control.
            const bool keep = s.volDrag->v().has_value() || s.releasedOutside->v();
            // The flag serves a single hover event: keep has read it already, so this event leaves
            // the slider open and a later leave closes it.
            if (s.releasedOutside->v()) s.releasedOutside->set(false);
            withAnimation(swing, [&] { s.volOpen->set(inside || keep); });
        })
        .onTapGesture([s, swing] { withAnimation(swing, [&] { s.volOpen->set(!s.volOpen->v()); }); })
        .tag(QStringLiteral("np.volume"));
}

}  // namespace ostrel
