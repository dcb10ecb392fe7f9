// The last cards: the live screen ready, and done with its demo note and reply.
#include "island/core/theme.h"
#include "island/model/island.h"
#include "island/setup/setup_cards.h"
#include "island/setup/setup_flow.h"

namespace ostrel {

using namespace kit;

namespace {

// The note as the host filled it: its title's first character on the accent, title and app, and two
// lines of its text.
View demoNote(const Card& c) {
    // The title is split into characters as the user sees them, so an emoji at its start fills the
    // avatar whole. doneCard also shows a note that has text but no title. The list is then empty
    // and has no first element to take, which is why a bullet stands in for it.
    const QStringList title = characters(c.info.noteTitle);
    const View avatar = Text(title.isEmpty() ? QStringLiteral("•") : title.first())
                            .font(Font::system(16, Font::bold))
                            .foreground(Color::from(onAccent))
                            .tag(QStringLiteral("setup.avatar"))
                            .frame(40, 40)
                            .background(Fill(Shape::circle(), Color::from(accent)));
    const View lines = VStack({Text(c.info.noteTitle + QStringLiteral(" · ") + c.info.noteApp)
                                   .font(Font::system(13.5, Font::semibold))
                                   .lineLimit(1)
                                   .tag(QStringLiteral("setup.noteTitle")),
                               Text(c.info.noteText)
                                   .font(Font::system(13))
                                   .foreground(Color::white(1, 0.68))
                                   .lineLimit(2)
                                   .tag(QStringLiteral("setup.noteText"))},
                              2, HAlign::leading)
                           .layoutPriority(-1);
    return HStack({avatar, lines}, 12);
}

// Pressing Return in the field sends the same "reply" event as the Send button in doneCard. The
// handler keeps the answer box and not its text, so it sends what the box holds at that moment.
// The 3 given to the field and to holdsKeys must stay the same number; the digits card uses 1 and
// 2 for its fields.
View replyField(const Card& c) {
    const auto answer = c.state.answer;
    TextFieldOptions options;
    options.onSubmit = [answer] { setupEvent(QStringLiteral("reply"), answer->v()); };
    return c.holdsKeys(c.field(QStringLiteral("Reply to ") + c.info.noteTitle, answer, 3, options), 3);
}

}  // namespace

// Neither button changes anything here: each sends its event, "open" or "later", and the card has
// no state of its own.
View readyCard(const Card& c) {
    return VStack({Card::title(QStringLiteral("Your live screen is ready.")),
                   Card::lead(QStringLiteral(
                       "It opens in the Pelloran window, where you can click and type on the phone.")),
                   HStack({c.go(QStringLiteral("Open it"), Card::send(QStringLiteral("open"))),
                           c.go(QStringLiteral("Finish setup"), Card::send(QStringLiteral("later")), true)},
                          12)},
                  12, HAlign::leading);
}

// The card is built from the top in three independent parts: the note or a plain closing line,
// then the reply field or the buttons, then the optional shortcuts link.
View doneCard(const Card& c) {
    const SetupInfo& info = c.info;
    std::vector<View> rows;
    // Both must be empty for the plain text. A note with only a title or only a text is still
    // drawn as a note.
    if (info.noteTitle.isEmpty() && info.noteText.isEmpty()) {
        rows.push_back(Card::title(QStringLiteral("That's it.")));
        rows.push_back(Card::lead(QStringLiteral("Your phone's next notification lands right here.")));
    } else {
        rows.push_back(demoNote(c));
    }
    const auto open = Card::send(QStringLiteral("open"));
    const QString finish = QStringLiteral("Done, open Pelloran");
    // The field needs both the user's tap on Reply and a note that takes replies. If noteReply
    // turns false while the field is open, the next build goes back to the buttons, though
    // replying itself stays true.
    if (c.state.replying->v() && info.noteReply) {
        const auto answer = c.state.answer;
        rows.push_back(replyField(c));
        rows.push_back(HStack(
            {c.go(QStringLiteral("Send"), [answer] { setupEvent(QStringLiteral("reply"), answer->v()); }),
             c.go(finish, open, true)},
            12));
    } else {
        std::vector<View> buttons;
        const auto replying = c.state.replying;
        // The tap only sets the flag. The field appears when the card is built again and takes the
        // branch above.
        if (info.noteReply)
            buttons.push_back(c.go(QStringLiteral("Reply"), [replying] { replying->set(true); }));
        // The last argument is true for the second choice in a row, as for "Finish setup" in
        // readyCard. With Reply beside it this button steps back; alone it is the main one.
        buttons.push_back(c.go(finish, open, info.noteReply));
        rows.push_back(HStack(std::move(buttons), 12));
    }
    if (info.dnd)
        rows.push_back(c.link(QStringLiteral("Add the two Do Not Disturb shortcuts"),
                              Card::send(QStringLiteral("dnd"))));
    return VStack(std::move(rows), 14, HAlign::leading);
}

}  // namespace ostrel
