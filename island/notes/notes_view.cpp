// The notifications list panel: its three faces, the header, the group area and the reply focus.
#include "island/notes/notes_view.h"

#include "island/blocks/view_parts.h"
#include "island/core/theme.h"
#include "island/core/time_source.h"
#include "island/model/island.h"
#include "island/model/timing.h"

namespace ostrel {

using namespace kit;

namespace {

// Builds the open list as one of three faces: the undo banner while `cleared` holds a count, the
// empty text when there are no notes, else header, groups and footer. The conversion to View runs
// the build inside a Stateful, which supplies the boxes for typed text and focus, and calls body()
// on a NotesView made from them. list() compares estimate() with cap to decide whether the groups
// go into a scroller. body() also watches replyKey and hands a change to replyKeyChanged(), which
// empties the old reply and moves the keyboard to the new field a moment later.
constexpr double scrollerHeight = 440;  // fixed: it does not follow cap

Frame fullWidth() {
    Frame f;
    f.maxWidth = infinity;
    return f;
}

// Two centred lines under each other: the empty state and the top of the cleared banner.
View centredLines(const QString& head, const QString& sub) {
    return VStack({Text(head).font(Font::system(14, Font::semibold)),
                   Text(sub).font(Font::system(12)).foreground(Color::white(1, 0.5))},
                  3);
}

// Guessed heights in points, without the gap between groups. A fanned group grows by 63 a note, so
// three notes give 63 * 3 + 34 = 223. A stack stops growing at three: seven notes count 71, as
// three do.
int groupHeight(int count, bool open) {
    if (open) return 63 * count + 34;
    if (count >= 3) return 71;
    return count == 2 ? 65 : 58;
}

}  // namespace

// Shared by every NotesView in the process, so a test that changes it relies on the fixture's
// TearDown to put 440 back.
double NotesView::cap = 440;

// These fresh boxes serve direct calls such as estimate(). The conversion below passes on just the
// Island and takes its boxes from the cells instead.
NotesView::NotesView(Island& m)
    : NotesView(m, State{std::make_shared<Box<QString>>(QString()), std::make_shared<Box<bool>>(false),
                         std::make_shared<Box<std::optional<QString>>>(std::nullopt)}) {}

// The lambda captures the Island's address and not `this`, because the NotesView is often a
// temporary that is gone when the lambda runs. The Island must outlive the view.
NotesView::operator View() const {
    Island* m = &m_;
    return Stateful([m](StateCells& cells) {
        State s{cells.box(QString()), cells.box(false), cells.box(std::optional<QString>())};
        return NotesView(*m, std::move(s)).body();
    });
}

double NotesView::estimate() const {
    double h = 0;
    // Each group adds 8 for spacing, so one note counts 66, and stacks of two and three count 73 +
    // 79 = 152. With fanApp unset no group equals it and they are all taken as stacked.
    for (const Island::NoteGroup& g : m_.noteGroups())
        h += 8 + groupHeight(int(g.items.size()), m_.fanApp.get() == g.app);
    if (m_.replyKey) h += 37;
    // Only keys of notes still listed: the set keeps the keys of notes that have gone.
    QSet<QString> listed;
    for (const NoteInfo& n : m_.notes.get()) listed.insert(n.key);
    // An open text adds its 220 even when its card is hidden in a stack, which errs towards the
    // scroller.
    for (const QString& key : m_.openKeys.get())
        if (listed.contains(key)) h += 220;
    return h;
}

View NotesView::body() const {
    View face;
    // Tested before the notes, so the banner shows whether or not the list still holds any.
    if (const std::optional<int> n = m_.cleared.get()) {
        face = clearedBanner(*n)
                   .id(QStringLiteral("cleared"))
                   .transition(Transition::scale(0.96, UnitPoint::top).combined(Transition::opacity()));
    } else if (m_.notes->isEmpty()) {
        face = centredLines(QStringLiteral("All caught up"), QStringLiteral("Nothing on your phone right now."))
                   .frame(fullWidth())
                   .padding(vertical, 8)
                   .id(QStringLiteral("empty"))
                   .tag(QStringLiteral("notes.empty"));
    } else {
        face = VStack({header(), list(),
                       Text(QStringLiteral("Pull further for search"))
                           .font(Font::system(11))
                           .foreground(Color::white(1, 0.4))
                           .frame(fullWidth())
                           .tag(QStringLiteral("notes.footer"))},
                      8, HAlign::leading)
                   .id(QStringLiteral("list"));
    }
    // The handler outlives this object, so it holds a copy. The copy shares the boxes through its
    // shared pointers, and what it writes reaches the field on screen.
    const NotesView self = *this;
    return face.padding(horizontal, 16).onChange(m_.replyKey.get(), [self] { self.replyKeyChanged(); });
}

View NotesView::clearedBanner(int count) const {
    const QString line = QStringLiteral("Cleared %1 notification%2").arg(count).arg(count == 1 ? "" : "s");
    Island* m = &m_;
    const View undo =
        Button(Text(QStringLiteral("Undo")).font(Font::system(12, Font::semibold)).foreground(Color::from(sysBlue)),
               [m] { m->undoClear(); }, Pressy())
            .tag(QStringLiteral("notes.undo"));
    const View changed = HStack({Text(QStringLiteral("Changed your mind?"))
                                     .font(Font::system(12))
                                     .foreground(Color::white(1, 0.7)),
                                 undo},
                                6);
    // The stack already puts 3 points between its parts; the padding adds the rest to make 6 above
    // the undo line.
    return VStack({centredLines(line, QStringLiteral("On your phone too.")), changed.padding(topEdge, 6 - 3)}, 3)
        .frame(fullWidth())
        .padding(vertical, 8)
        .tag(QStringLiteral("notes.cleared"));
}

View NotesView::header() const {
    const int count = int(m_.notes->size());
    Island* m = &m_;
    const View clearAll =
        Button(Text(QStringLiteral("Clear All"))
                   .font(Font::system(12, Font::medium))
                   .foreground(Color::white(1, 0.75))
                   .padding(horizontal, 8)
                   .frame(unset, 22)
                   .background(Fill(Shape::roundedRectangle(7, CornerStyle::continuous), Color::white(1, 0.08))),
               [m] { m->clearAll(); }, Pressy())
            .tag(QStringLiteral("notes.clearAll"));
    return HStack({Text(QStringLiteral("Notifications")).font(Font::system(13, Font::semibold)),
                   Text(QStringLiteral("%1 from your phone").arg(count))
                       .font(Font::system(12))
                       .foreground(Color::white(1, 0.5))
                       .contentTransition(ContentTransition::numericUp)
                       .animation(Animation::spring(0.3, 0.8), count)
                       .tag(QStringLiteral("notes.count")),
                   Spacer(), clearAll},
                  8)
        .padding(horizontal, 4)
        .tag(QStringLiteral("notes.header"));
}

View NotesView::list() const {
    std::vector<View> groups;
    const QList<Island::NoteGroup> all = m_.noteGroups();
    groups.reserve(size_t(all.size()));
    for (const Island::NoteGroup& g : all) groups.push_back(group(g.app, g.items).id(g.app));
    const View column = VStack(std::move(groups), 8).tag(QStringLiteral("notes.groups"));
    // An estimate of exactly cap stays a plain column. Cap just makes the choice: once chosen, the
    // scroller is 440 high whatever cap says.
    if (estimate() > cap) {
        return ScrollView(column, false)
            .frame(unset, scrollerHeight)
            .tag(QStringLiteral("notes.scroller"));
    }
    return column;
}

// Runs when a reply opens, moves to another note or closes. The text and the typing flag are reset
// before the early return, so closing a reply drops its draft too.
void NotesView::replyKeyChanged() const {
    // Only real changes: each write costs the list one more pass.
    if (!s_.tx->v().isEmpty()) s_.tx->set(QString());
    if (m_.typing) m_.typing = false;
    if (!m_.replyKey) return;
    m_.effects().takeKeys(true);
    // The new reply field is built in this turn; it takes the keyboard once it stands.
    std::weak_ptr<Box<bool>> focus = s_.focus;
    // The weak pointer keeps the timer from holding the state alive: if the view goes within the
    // 0.05 s, lock() gives null and nothing happens.
    timeSource().after(0.05, [focus] {
        if (const auto f = focus.lock()) f->set(true);
    });
}

}  // namespace ostrel
