// The notification banner: header, text block, stack list, reply row, and its drag and tap.
#include "island/notes/note_view.h"

#include <QJsonObject>
#include <algorithm>
#include <optional>

#include "island/blocks/icons.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/model/timing.h"
#include "island/notes/banner_reply.h"
#include "island/notes/banner_stack.h"
#include "island/notes/clamped_text.h"

namespace ostrel {

using namespace kit;

namespace {

// Takes the full width on offer and places the content inside it. The hint needs this to be
// centred, since the column around it aligns to the leading edge.
Frame wide(Alignment alignment) {
    Frame f;
    f.maxWidth = infinity;
    f.alignment = alignment;
    return f;
}

// Earlier is the number of notes under the shown one; at 0 the pill is left out and the spacer
// just fills the row.
View header(Island& m, const NoteInfo& n, int earlier) {
    std::vector<View> items{PhoneAppIcon{n.icon, Color::from(n.color), 18},
                            Text(n.app + QStringLiteral(" \u00B7 from your phone"))
                                .font(Font::system(11.5, Font::medium))
                                .foreground(Color::white(1, 0.55)),
                            Spacer()};
    if (earlier > 0)
        items.push_back(
            View(MorePill{m, earlier, n.app})
                .tag(QStringLiteral("banner.more"))
                .transition(Transition::scale(0.8, UnitPoint::trailing).combined(Transition::opacity())));
    return HStack(std::move(items), 8, VAlign::center);
}

// A newer note of the app slides its block in from below while the old one rises away.
Transition newerNote() {
    // The asymmetric transition takes its entry from the first part and its exit from the second,
    // so each sets just the animation it needs. The 0.06 s delay lets the old block start leaving
    // first.
    Transition in = Transition::offset(0, 8).combined(Transition::opacity());
    in.insertionAnimation = Animation::spring(0.36, 0.86).delay(0.06);
    Transition out = Transition::offset(0, -6).combined(Transition::opacity());
    out.removalAnimation = Animation::spring(0.3, 0.94);
    return Transition::asymmetric(in, out);
}

// Builds one of two forms. The open one shows the whole text up to a height limit; the closed one
// clamps the title to one line and the text to two and reports to the model whether either was
// cut.
View textBlock(Island& m, const NoteInfo& n) {
    // The cut callbacks run after this function has returned, so they hold the model's address and
    // a copy of the key, not references to the arguments.
    Island* model = &m;
    const QString key = n.key;
    std::vector<View> lines;
    if (m.noteOpen) {
        lines.push_back(Text(n.title)
                            .font(Font::system(14.5, Font::semibold))
                            .lineLimit(3)
                            .tag(QStringLiteral("banner.title")));
        // An answerable note keeps 50 points more free, which leaves its text 50 points less
        // height.
        const double cap = PH - m.notchH - (n.reply ? 190 : 140);
        lines.push_back(View(FullText{n.text, 13, cap}).tag(QStringLiteral("banner.text")));
    } else {
        lines.push_back(
            View(ClampedText{n.title, Font::system(14.5, Font::semibold), Color::white(), 1,
                             [model, key](bool cut) { model->setCut(QStringLiteral("title:") + key, cut); }})
                .tag(QStringLiteral("banner.title")));
        // The report goes through the model and comes back: setCut records the key, cardCut reads
        // it, and the hint below and the peek in dragChanged depend on the answer. The text is
        // filed under "card:", the title under "title:".
        lines.push_back(
            View(ClampedText{n.text, Font::system(13), Color::white(1, 0.82), 2,
                             [model, key](bool cut) { model->setCut(QStringLiteral("card:") + key, cut); }})
                .tag(QStringLiteral("banner.text")));
        if (NoteView::cardCut(m, n))
            lines.push_back(
                HStack(
                    {Symbol(QStringLiteral("chevron.compact.down")).font(Font::system(13, Font::semibold)),
                     Text(QStringLiteral("Pull down to read it all")).font(Font::system(10.5, Font::medium))},
                    4, VAlign::center)
                    .foreground(Color::white(1, 0.4))
                    .frame(wide(Alignment::center))
                    .padding(topEdge, 1)
                    .tag(QStringLiteral("banner.hint")));
    }
    // The stamp is the block's identity: a note with another stamp replaces the block and runs the
    // transition, while the same stamp updates it in place.
    return VStack(std::move(lines), 6, HAlign::leading).transition(newerNote()).id(n.stamp);
}

// Runs on every move and picks one of three reactions: peek into a cut banner, pull up, or give a
// little downward.
void dragChanged(Island& m, const NoteInfo& shown, Box<double>& lift, double y) {
    m.noteTouched = true;
    // The notePeek test must come first. A peek already sets noteOpen, so the second half fails on
    // the next move, and a finger that drifts back above its start still belongs to the peek.
    if (m.notePeek || (y > 0 && !m.noteOpen && NoteView::cardCut(m, shown))) {
        m.peekNote(y);
        lift.set(0);
    } else if (y < 0) {
        m.notePull = y;
        // A closed banner follows at about a third of the pull, so 80 up lifts it 28. An opened
        // one stays in place and only notePull changes.
        lift.set(m.noteOpen ? 0 : 0.35 * y);
    } else {
        m.notePull = 0;
        lift.set(0.12 * y);  // a little give that springs back
    }
}

// Thresholds compare strictly: exactly 40 down does not open, exactly 22 up does not dismiss.
void dragEnded(Island& m, Box<double>& lift, double y, double predicted) {
    // A peek is settled before anything else, so letting go of one can keep the note open or fold
    // it back but not dismiss it.
    if (m.notePeek) {
        // Either distance or speed is enough: 20 points down with a predicted end of 120 opens
        // too.
        const bool open = y > 40 || predicted > 90;
        if (open) m.effects().playSound(QStringLiteral("open"), 0, 0.6);
        m.endPeek(open);
    } else if (y < -22 || predicted < -60) {
        // The same flick means two things: an opened banner goes back to its closed form and keeps
        // its note, a closed one is dropped.
        if (m.noteOpen) {
            m.effects().playSound(QStringLiteral("close"), 0, 0.6);
            m.closePulledNote();
        } else {
            m.effects().playSound(QStringLiteral("close"), 0, 1);
            m.dropNote();
        }
    } else if (m.notePull != 0) {
        animate(0.32, 0.82, [&] { m.notePull = 0; });
    }
    // Runs after every outcome, so no lift is left over for the next banner.
    animate(0.32, 0.8, [&] { lift.set(0); });
}

}  // namespace

// Answers from the last reports, so a note whose text has not been measured yet counts as not cut.
bool NoteView::cardCut(const Island& m, const NoteInfo& n) {
    return m.cutKeys->contains(QStringLiteral("card:") + n.key) ||
           m.cutKeys->contains(QStringLiteral("title:") + n.key);
}

NoteView::operator View() const {
    // The builder runs again after this NoteView, often a temporary, is gone; it therefore holds
    // the model's address and not this.
    Island* model = &m;
    return Stateful([model](StateCells& cells) {
        Island& m = *model;
        // These boxes outlive a rebuild: the typed text and focus shared with the reply row, the
        // last note drawn, and the current lift.
        const auto tx = cells.box(QString());
        const auto focus = cells.box(false);
        const auto last = cells.box(std::optional<NoteInfo>());
        const auto lift = cells.box(0.0);

        // A dropped banner keeps drawing its note while the island animates it away.
        NoteInfo shown;
        shown.color = QColor(Qt::transparent);
        if (m.note) {
            shown = *m.note;
            last->keep(shown);
        } else if (last->v()) {
            shown = *last->v();
        }
        // The notes under the banner are copied only when the stack is open: a long stack costs nothing.
        const qsizetype earlier = m.note ? std::max<qsizetype>(m.stack->size() - 1, 0) : 0;

        std::vector<View> parts{header(m, shown, int(earlier)), textBlock(m, shown)};
        // The shown note is the last of the stack and is not listed: a stack of 3 gives 2 rows.
        // Without a note earlier is 0, so pill and list go at once while the banner is still
        // leaving.
        if (m.stackOpen && earlier > 0) {
            Transition t = Transition::opacity().combined(Transition::offset(0, -6));
            t = t.animation(Animation::spring(0.34, 0.88).delay(0.08));
            parts.push_back(View(StackList{m, m.stack->first(earlier)})
                                .tag(QStringLiteral("banner.stack"))
                                .transition(t));
        }
        if (shown.reply) parts.push_back(ReplyRow(m, tx, focus));

        DragGesture drag;
        // A press that moves less than this stays a tap.
        drag.minimumDistance = 6;
        // The panel's space: the banner moves under the finger, and its own lift must not count.
        drag.space = CoordinateSpace::global;
        drag.onChanged = [model, shown, lift](const DragValue& v) {
            dragChanged(*model, shown, *lift, v.translation.y());
        };
        drag.onEnded = [model, lift](const DragValue& v) {
            dragEnded(*model, *lift, v.translation.y(), v.predictedEndTranslation.y());
        };
        const QString key = shown.key;
        // Only an upward lift fades the banner: at -28 the opacity is 1 - 28 / 80 = 0.65, while a
        // downward give is clamped to 0 and stays opaque.
        const double y = lift->v();
        return VStack(std::move(parts), 6, HAlign::leading)
            .padding(horizontal, 20)
            .contentShape(Shape::rectangle())
            .tag(QStringLiteral("banner"))
            .offset(0, y)
            .opacity(1 + std::min(y, 0.0) / 80)
            .gesture(drag)
            .onTapGesture([model, key] {
                // The key goes out whole, suffix included, unlike the base key the list sends.
                Wire::send(QJsonObject{{"e", "openNote"}, {"key", key}});
                model->dropNote();
            });
    });
}

}  // namespace ostrel
