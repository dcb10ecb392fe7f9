// One note in the list: icon, heading, clamped or full text, hover buttons, count badge and the
// reply field that sends to the phone.
#include <QJsonObject>

#include "island/blocks/icons.h"
#include "island/blocks/view_parts.h"
#include "island/core/format.h"
#include "island/core/text_trim.h"
#include "island/core/theme.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/model/timing.h"
#include "island/notes/clamped_text.h"
#include "island/notes/notes_view.h"

namespace ostrel {

using namespace kit;

namespace {

// A note becomes a card in three steps: cardLook gathers what the card depends on, card hands that
// to Memo as the key, and cardBody builds the views from it. Interaction comes back the same way:
// hovering writes the hk box, the link writes openKeys and the clamped text reports into the
// model's cut keys, and the next cardLook picks these up. The reply field works on the text and
// focus boxes shared through s_, and send ends the reply by emptying them and closing the list.
void tick(Island& m) {
    m.effects().playSound(QStringLiteral("tick"), 0, 0.5);
}

// The typing flag follows the reply field: focused, or holding text.
void updateTyping(Island& m, const NotesView::State& s) {
    m.typing = s.focus->v() || !s.tx->v().isEmpty();
}

}  // namespace

// The look is the key that Memo compares, so whatever cardBody draws has to be covered by it. The
// age goes in as finished text, so a passing second alters the look only when the wording changes,
// for example to "5 min".
NotesView::CardLook NotesView::cardLook(const NoteInfo& n, int count) const {
    CardLook look{n.key, n.app, n.title, n.text, n.icon, agoShort(n.at), n.color, count};
    look.hovered = s_.hk->v() == n.key;
    look.replying = m_.replyKey.get() == n.key;
    look.expanded = m_.openKeys->contains(n.key);
    // The prefix must match the cut key built in cardText, or the link for a cut text would never
    // appear.
    look.cut = m_.cutKeys->contains(QStringLiteral("row:") + n.key);
    // The typed text and the focus are filled in for the card being answered and left out of the
    // others, so a keystroke does not change the looks of the rest.
    if (look.replying) {
        look.typed = s_.tx->v();
        look.focused = s_.focus->v();
    }
    return look;
}

View NotesView::card(const NoteInfo& n, int count) const {
    // The builder gets its own copy of the view and the note, because it may run after this call
    // has returned.
    const NotesView self = *this;
    const CardLook look = cardLook(n, count);
    return Memo(look, [self, n, look] { return self.cardBody(n, look); });
}

View NotesView::cardBody(const NoteInfo& n, const CardLook& look) const {
    const bool hovered = look.hovered, replying = look.replying, expanded = look.expanded;
    const int count = look.count;
    // Under the pointer the age turns transparent but keeps its place, so the heading does not
    // shift when the hover buttons appear over it.
    const View heading =
        HStack({Text(n.title).font(Font::system(13, Font::semibold)).lineLimit(1),
                Text(n.app).font(Font::system(11)).foreground(Color::white(1, 0.45)).lineLimit(1).layoutPriority(-1),
                Spacer(4),
                Text(look.age)
                    .font(Font::system(11))
                    .foreground(Color::white(1, 0.45))
                    .tag(QStringLiteral("card.age:") + n.key)
                    .opacity(hovered ? 0 : 1)},
               6, VAlign::firstBaseline);
    std::vector<View> column{heading, cardText(n, expanded)};
    // An expanded card has no clamped text to report a cut, so being expanded is enough to keep
    // the link. Without that, a note that fits on one line but is in openKeys could not be folded
    // again.
    if (look.cut || expanded) {
        Island* m = &m_;
        const QString key = n.key;
        column.push_back(
            Button(Text(expanded ? QStringLiteral("Show less") : QStringLiteral("Show more"))
                       .font(Font::system(11.5, Font::semibold))
                       .foreground(Color::from(sysBlue))
                       .padding(vertical, 2)
                       .contentShape(Shape::rectangle()),
                   [m, key] {
                       tick(*m);
                       animate(0.4, 0.84, [m, key] {
                           m->openKeys.edit([&](QSet<QString>& keys) {
                               // remove returns false when the key was not in the set, so one line
                               // does both directions: a present key goes, an absent one is added.
                               if (!keys.remove(key)) keys.insert(key);
                           });
                       });
                   })
                .padding(topEdge, 1)
                .tag(QStringLiteral("card.more:") + n.key));
    }
    const View top = HStack({PhoneAppIcon{n.icon, Color::from(n.color), 22},
                             VStack(std::move(column), 2, HAlign::leading)},
                            9, VAlign::top);
    std::vector<View> frame{top};
    if (replying) frame.push_back(replyRow(n));

    View badge;
    // A single note needs no number. The badge also makes room while the pointer is on the card or
    // its reply field is open; an empty View then stands in its place.
    if (count > 1 && !hovered && !replying) {
        // The outer padding follows the tag, so the tagged frame is the pill itself, 10 from the
        // card's right edge and 9 from its bottom.
        badge = Text(QString::number(count))
                    .font(Font::system(11, Font::medium))
                    .foreground(Color::white(1, 0.55))
                    .padding(Insets{1, 7, 1, 7})
                    .background(Fill(Shape::capsule(CornerStyle::continuous), Color::white(1, 0.1)))
                    .tag(QStringLiteral("card.badge:") + n.key)
                    .padding(Insets{0, 0, 9, 10});
    }
    const NotesView self = *this;
    const QString key = n.key;
    return VStack(std::move(frame), 0, HAlign::leading)
        .padding(Insets{9, 11, 9, 11})
        .background(Fill(Shape::roundedRectangle(14, CornerStyle::continuous),
                         Color::white(1, hovered ? 0.12 : 0.09)))
        .overlay(hovered ? hoverButtons(n).id(QStringLiteral("buttons")) : View(), Alignment::topTrailing)
        .overlay(badge.id(QStringLiteral("badge")), Alignment::bottomTrailing)
        .onHover([self, key](bool inside) {
            withAnimation(Animation::easeOut(0.15), [&] {
                // When the pointer goes from card A straight to card B, B may be entered before A
                // is left. A's leave then finds B's key and changes nothing; clearing without the
                // check would take the buttons away from B.
                if (inside)
                    self.s_.hk->set(key);
                else if (self.s_.hk->v() == key)
                    self.s_.hk->set(std::nullopt);
            });
        })
        .tag(QStringLiteral("card:") + n.key);
}

// The two forms carry different ids, so switching replaces one view by the other and both fade.
// The full form reports no cut, which leaves the last report for this note in the model.
View NotesView::cardText(const NoteInfo& n, bool expanded) const {
    if (expanded) {
        return View(FullText{n.text, 12.5, PH - 300})
            .transition(Transition::opacity())
            .id(QStringLiteral("full"))
            .tag(QStringLiteral("card.full:") + n.key);
    }
    // The closure takes the model's pointer and the finished key, not the view or the note.
    Island* m = &m_;
    const QString cutKey = QStringLiteral("row:") + n.key;
    return View(ClampedText{n.text, Font::system(12.5), Color::white(1, 0.78), 1,
                            [m, cutKey](bool cut) { m->setCut(cutKey, cut); }})
        .transition(Transition::opacity())
        .id(QStringLiteral("clamped"))
        .tag(QStringLiteral("card.text:") + n.key);
}

// The field writes to the text box in s_, which belongs to the list and not to one card.
// Submitting and the button both run send with this note.
View NotesView::replyRow(const NoteInfo& n) const {
    const NotesView self = *this;
    TextFieldOptions options;
    options.focus = s_.focus;
    options.onSubmit = [self, n] { self.send(n); };
    const View field =
        TextField(s_.tx, QStringLiteral("Reply\u2026"), options).font(Font::system(12.5)).tag(QStringLiteral("reply.field:") + n.key);
    const View sendButton = Button(ZStack({Fill(Shape::circle(), Color::from(sysBlue)),
                                           Symbol(QStringLiteral("arrow.up"))
                                               .font(Font::system(11, Font::heavy))
                                               .foreground(Color::white())})
                                       .frame(22, 22),
                                   [self, n] { self.send(n); }, Pressy())
                                .tag(QStringLiteral("reply.send:") + n.key);
    StrokeStyle border;
    border.width = 1;
    Island* m = &m_;
    // The copied State holds the same boxes, so the handlers read the current text and focus, not
    // those from when the row was built.
    const State s = s_;
    // The left margin of 31 is the icon's 22 plus the gap of 9 beside it, so the field starts
    // under the note's text. Inside the capsule, the button's 22 in a height of 30 leaves 4 above
    // and below, the same as the 4 at its right.
    return HStack({field, sendButton}, 6)
        .padding(Insets{0, 12, 0, 4})
        .frame(unset, 30)
        // The outline is drawn over the field and the button, so it must not take their clicks.
        .overlay(StrokeBorder(Shape::capsule(CornerStyle::continuous), Color::white(1, 0.18), border)
                     .allowsHitTesting(false))
        .onChange(s_.focus->v(), [m, s] { updateTyping(*m, s); })
        .onChange(s_.tx->v(), [m, s] { updateTyping(*m, s); })
        .padding(Insets{7, 31, 0, 0})
        .transition(Transition::opacity().combined(Transition::offset(0, -4)))
        .tag(QStringLiteral("reply.row:") + n.key);
}

// Both actions capture the whole note, so they act on the note the buttons were drawn for. The
// padding of 8 comes after the tag and keeps the pair off the card's top and right edges.
View NotesView::hoverButtons(const NoteInfo& n) const {
    Island* m = &m_;
    return HStack({mini(QStringLiteral("arrow.up.forward.square"), QStringLiteral("Open on the Mac"),
                        [m, n] { m->openNoteOnMac(n); })
                       .tag(QStringLiteral("card.open:") + n.key),
                   mini(QStringLiteral("xmark"), QStringLiteral("Clear"), [m, n] { m->clearNote(n); })
                       .tag(QStringLiteral("card.clear:") + n.key)},
                  6)
        .tag(QStringLiteral("card.buttons:") + n.key)
        .padding(Insets{8, 0, 0, 8})
        .transition(Transition::scale(0.85, UnitPoint::trailing).combined(Transition::opacity()));
}

// This needs no card or model: the caller's action carries everything the click uses.
View NotesView::mini(const QString& image, const QString& help, std::function<void()> action) {
    return Button(ZStack({Fill(Shape::circle(), Color::white(1, 0.16)),
                          Symbol(image).font(Font::system(10, Font::bold)).foreground(Color::white())})
                      .frame(24, 24),
                  std::move(action), Pressy())
        .tooltip(help);
}

void NotesView::send(const NoteInfo& n) const {
    // The trimmed copy is taken before the box is emptied and serves both the message and the
    // toast.
    const QString text = trimBlanks(s_.tx->v());
    // A text of blanks leaves everything as it was: the field stays open with its contents and
    // typing is untouched.
    if (text.isEmpty()) return;
    // The base key names the thread, so an answer given on one of its lines goes to the
    // conversation. For lines "k", separator, "1" and "k", separator, "0" it is "k" both times.
    Wire::send(QJsonObject{{"e", "reply"}, {"key", n.baseKey()}, {"text", text}});
    s_.tx->set(QString());
    // The field gives up the keyboard with the list, or its focus would set typing again.
    s_.focus->set(false);
    m_.typing = false;
    m_.effects().playSound(QStringLiteral("sent"), 0.6, 1);
    // The list is closed before the toast is shown, and the model then ends up in its toast mode.
    m_.closeNotes();
    m_.showToast(QStringLiteral("checkmark"), QStringLiteral("Sent from your phone"),
                 QStringLiteral("\u201C") + text + QStringLiteral("\u201D"), 1.8);
}

}  // namespace ostrel
