// Clamped and full notification texts.
#include "island/notes/clamped_text.h"

namespace ostrel {

using namespace kit;

// ClampedText passes on the kit's own verdict on whether its line limit cut the text. FullText
// measures itself instead: it lays the text out at its natural height, stores that height in a
// state cell and wraps the text in a scroller when the cell exceeds the cap. Both copy their
// members into the closures, which can run after the structs are gone.
ClampedText::operator View() const {
    const std::function<void(bool)> report = onCut;
    // The kit knows whether the line limit dropped anything at this width: no measuring copy needed.
    return Text(text).font(font).foreground(color).lineLimit(lines).onTruncation([report](bool cut) {
        // onCut may be left empty, and calling an empty std::function would throw.
        if (report) report(cut);
    });
}

FullText::operator View() const {
    const QString shown = text;
    const double fontSize = size, limit = cap;
    return Stateful([shown, fontSize, limit](StateCells& cells) {
        // The height starts at 0, so with a cap of 0 or more the first layout has no scroller.
        const auto h = cells.box(0.0);
        Frame wide;
        wide.maxWidth = infinity;
        wide.alignment = Alignment::leading;
        const View content = Text(shown)
                                 .font(Font::system(fontSize))
                                 .foreground(Color::white(1, 0.86))
                                 .textSelection(true)
                                 .fixedSize(false, true)
                                 .frame(wide)
                                 .onGeometry([h](const QRectF& r) {
                                     // Setting the cell only when the height differs keeps a
                                     // layout from triggering another one without end.
                                     if (r.height() != h->v()) h->set(r.height());
                                 });
        // The comparison is strict: a text of 400 with a cap of 400 stays plain.
        if (h->v() > limit) return ScrollView(content).frame(unset, limit);
        return content;
    });
}

}  // namespace ostrel
