// The list's groups: a stack of one app's (or one conversation's) notes that fans out on a tap.
#include <algorithm>

#include "island/blocks/view_parts.h"
#include "island/model/island.h"
#include "island/model/timing.h"
#include "island/notes/notes_view.h"

namespace ostrel {

using namespace kit;

namespace {

// Fanning and folding both call this, so the two taps sound alike.
void tick(Island& m) {
    m.effects().playSound(QStringLiteral("tick"), 0, 0.5);
}

// A sliver under the front card standing for the cards behind it.
View slab(double radius, double opacity, double height, double inset, const QString& tag) {
    // Only the bottom corners are rounded: rowBody stacks the slabs with no spacing, so a slab's
    // top edge lies flat against the card or slab above it.
    CornerRadii r;
    r.bottomLeading = r.bottomTrailing = radius;
    return Fill(Shape::roundedRectangle(r, CornerStyle::continuous), Color::white(1, opacity))
        .frame(unset, height)
        .tag(tag)
        .padding(horizontal, inset);
}

}  // namespace

// One fanApp value decides which group is open, so at most one group is fanned out and setting
// another key folds the first. A closed group gives its front card alone, an open one its header
// and a row for every note.
View NotesView::group(const QString& key, const QList<NoteInfo>& notes) const {
    const bool open = m_.fanApp.get() == key;
    std::vector<View> entries;
    if (open) {
        entries.push_back(groupHeader(key, notes)
                              .transition(Transition::opacity().combined(Transition::offset(0, 6)))
                              .id(QStringLiteral("header")));
    }
    // Three notes give 3 rows when open and 1 when closed; an empty list gives 0 either way, so
    // row() is not asked for an index that does not exist.
    const int shown = open ? int(notes.size()) : std::min<int>(1, int(notes.size()));
    // The id is the note's key, not its position, so the front card has the same id folded and
    // fanned out.
    for (int i = 0; i < shown; ++i) entries.push_back(row(key, notes, i, open).id(notes[i].key));
    return VStack(std::move(entries), 5, HAlign::leading);
}

View NotesView::groupHeader(const QString& key, const QList<NoteInfo>& notes) const {
    QString title = key;
    if (!notes.isEmpty()) {
        const NoteInfo& first = notes.first();
        // An answerable group is one conversation, so its title names both, as in "Crew · Chat".
        // Otherwise the app's name is enough.
        title = first.reply ? first.title + QStringLiteral(" \u00B7 ") + first.app : first.app;
    }
    // The button callbacks hold the model's address rather than this view's, so the model has to
    // outlive them, but this NotesView need not.
    Island* m = &m_;
    const View showLess =
        Button(HStack({Symbol(QStringLiteral("chevron.up")).font(Font::system(9, Font::bold)),
                       Text(QStringLiteral("Show less")).font(Font::system(12, Font::semibold))},
                      5)
                   .foreground(Color::white())
                   .padding(Insets{0, 9, 0, 11})
                   .frame(unset, 26)
                   .background(Fill(Shape::capsule(CornerStyle::continuous), Color::white(1, 0.14))),
               [m] {
                   // Both values change inside one animation, so a reply field that is open in the
                   // group closes along with the fold.
                   animate(0.42, 0.86, [m] {
                       m->fanApp = std::nullopt;
                       m->replyKey = std::nullopt;
                   });
                   tick(*m);
               },
               Pressy())
            .tag(QStringLiteral("group.showLess"));
    const View clear = Button(ZStack({Fill(Shape::circle(), Color::white(1, 0.14)),
                                      Symbol(QStringLiteral("xmark"))
                                          .font(Font::system(10, Font::bold))
                                          .foreground(Color::white())})
                                  .frame(26, 26),
                              [m, key] { m->clearApp(key); }, Pressy())
                           .tag(QStringLiteral("group.clear"));
    return HStack({Text(title).font(Font::system(15, Font::semibold)).lineLimit(1).tag(QStringLiteral("group.title")),
                   Spacer(), showLess, clear},
                  8)
        .padding(Insets{0, 2, 3, 2})
        .tag(QStringLiteral("group.header"));
}

// Negative zIndex puts later rows behind earlier ones, so fanned cards come out from under the
// front card.
View NotesView::row(const QString& key, const QList<NoteInfo>& notes, int index, bool open) const {
    const NoteInfo& n = notes[index];
    const int count = int(notes.size());
    // The look decides when Memo rebuilds the row. An open row passes a count of 1, which removes
    // the badge; a closed stack of 3 passes 3 and sets fans, which adds the slabs and makes a tap
    // open it.
    const RowLook look{cardLook(n, open ? 1 : count), key, !open && count >= 2, n.reply};
    const NotesView self = *this;
    // Rows are built again only when they change: a long list rebuilds only what moved.
    return Memo(look, [self, n, look] { return self.rowBody(n, look); })
        .zIndex(-index)
        .transition(fanTransition(index))
        .tag(QStringLiteral("row:") + n.key);
}

View NotesView::rowBody(const NoteInfo& n, const RowLook& look) const {
    std::vector<View> parts{card(n, look.card.count)};
    if (look.fans) {
        parts.push_back(slab(10, 0.055, 7, 9, QStringLiteral("slab1")));
        // Two notes draw one slab, three or more draw two. Beyond three the depth shows only in
        // the badge.
        if (look.card.count >= 3) parts.push_back(slab(9, 0.035, 6, 18, QStringLiteral("slab2")));
    }
    const NotesView self = *this;
    // The rectangle makes the gaps beside the inset slabs part of the tap target.
    return VStack(std::move(parts), 0)
        .contentShape(Shape::rectangle())
        .onTapGesture([self, group = look.group, n, fans = look.fans] { self.rowTap(group, n, fans); });
}

// The order of the tests matters: a closed stack fans out even when its front note can be
// answered, and the reply field opens only from a card that stands alone or in an open group.
void NotesView::rowTap(const QString& group, const NoteInfo& n, bool fans) const {
    Island& m = m_;
    if (fans) {
        tick(m);
        animate(0.45, 0.82, [&] {
            m.fanApp = group;
            m.replyKey = std::nullopt;
        });
    } else if (n.reply) {
        // A second tap on the same card closes its field. As replyKey holds one key, opening a
        // field closes the one on another card.
        animate(0.34, 0.86, [&] {
            if (m.replyKey.get() == n.key)
                m.replyKey = std::nullopt;
            else
                m.replyKey = n.key;
        });
    } else {
        m.openNoteOnMac(n);
    }
}

Transition NotesView::fanTransition(int index) {
    // The front card is on screen folded or open, so it gets no entry or exit of its own.
    if (index == 0) return Transition::identity();
    const double i = index;
    // Each place further back starts 60 points higher and 4% smaller, but the shrinking stops at
    // the fourth: index 6 starts at scale 0.84 and offset -360.
    const Transition look = Transition::opacity().combined(
        Transition::scale(1 - 0.04 * std::min(i, 4.0), UnitPoint::top).combined(Transition::offset(0, -60 * i)));
    // Cards enter one after another, 0.035 s apart, and leave together without a delay.
    return Transition::asymmetric(look.animation(Animation::spring(0.5, 0.78).delay(0.035 * i)),
                                  look.animation(Animation::spring(0.34, 0.94)));
}

}  // namespace ostrel
