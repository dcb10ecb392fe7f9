// The banner's stack pill and list.
#include "island/notes/banner_stack.h"

#include <QJsonObject>

#include "island/blocks/view_parts.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/timing.h"

namespace ostrel {

using namespace kit;

// The pill flips the model's stackOpen, and the list turns the earlier notes into rows that open a
// note on the phone and drop the banner. The two views do not call each other; what they share is
// the model. Their click actions capture the model's pointer and, for a row, the note's key, so
// they do not depend on the view structs that built them.
MorePill::operator View() const {
    Island* model = &m;
    const View label = HStack({Text(QStringLiteral("%1 more from %2").arg(count).arg(app))
                                   .contentTransition(ContentTransition::numericUp)
                                   .animation(Animation::spring(0.3, 0.8), count),
                               Symbol(QStringLiteral("chevron.down"))
                                   .font(Font::system(9, Font::bold))
                                   .rotationEffect(m.stackOpen ? 180 : 0)},
                              4, VAlign::center)
                           .font(Font::system(11, Font::semibold))
                           .foreground(Color::white(1, 0.85))
                           .padding(horizontal, 9)
                           .frame(unset, 22)
                           .background(Fill(Shape::capsule(CornerStyle::continuous), Color::white(1, 0.12)));
    return Button(
        label,
        [model] {
            // The new value is worked out when the click runs, not when the view is built, and the
            // flip happens inside animate so that what follows from it moves with that spring.
            animate(0.4, 0.82, [model] { model->stackOpen = !model->stackOpen; });
            model->effects().playSound(QStringLiteral("tick"), 0, 0.5);
        },
        Pressy());
}

namespace {

// The label is stretched to the full width and its content shape is a rectangle, so the empty
// space beside a short text belongs to the row's click area too.
View row(Island& m, const NoteInfo& n) {
    Frame wide;
    wide.maxWidth = infinity;
    wide.alignment = Alignment::leading;
    const View label =
        VStack({Text(n.title).font(Font::system(12.5, Font::semibold)).lineLimit(1),
                Text(n.text).font(Font::system(12)).foreground(Color::white(1, 0.7)).lineLimit(1)},
               2, HAlign::leading)
            .frame(wide)
            .padding(horizontal, 12)
            .frame(unset, 44)
            .background(Fill(Shape::roundedRectangle(12, CornerStyle::continuous), Color::white(1, 0.07)))
            .contentShape(Shape::rectangle());
    Island* model = &m;
    // n is a reference into the list being drawn, so the key is copied for a click that comes
    // later.
    const QString key = n.key;
    return Button(
        label,
        [model, key] {
            Wire::send(QJsonObject{{"e", "openNote"}, {"key", key}});
            model->dropNote();
        },
        Pressy());
}

}  // namespace

StackList::operator View() const {
    // The row builder captures the island through this reference instead of this, so it does not
    // need the StackList to stay alive.
    Island& model = m;
    const std::vector<NoteInfo> notes(items.begin(), items.end());
    // Rows are identified by stamp, not by position, so the stamps must differ within the list;
    // adding or removing a note then leaves its neighbours' identity alone.
    const View rows =
        VStack({ForEach(
                   notes, [](const NoteInfo& n) { return n.stamp; },
                   [&model](const NoteInfo& n) {
                       return row(model, n)
                           .tag(QStringLiteral("stack.row.") + n.key)
                           .transition(Transition::opacity().combined(Transition::offset(0, -8)));
                   })},
               4, HAlign::center);
    // Four rows take 4 × 44 + 3 × 4 = 188 and fit as they are. Five would take 236, so the
    // scroller shows four rows and 20 points of the fifth, which hints that there is more.
    const View list = items.size() >= 5 ? ScrollView(rows).frame(unset, 212) : rows;
    return list.padding(topEdge, 4);
}

}  // namespace ostrel
