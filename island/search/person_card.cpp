// The person answer: the contact with their last message, and a reply box that sends a chat.
#include "island/blocks/view_parts.h"
#include "island/model/island.h"
#include "island/search/answer_cards.h"
#include "island/search/answer_view.h"

namespace ostrel {

using namespace kit;

namespace {

// Draws a contact with the last message above a reply field and a round button. The return key and
// the button run one shared function, which passes the answer and the reply to AnswerView::send.
// The reply's text sits in a box the caller hands in, so the field and the sender work on the same
// text.
View who(const Person& p) {
    return HStack(
        {View(Avatar{p.name, 44}),
         VStack({Text(p.name).font(Font::system(14, Font::semibold)).tag(QStringLiteral("person.name")),
                 Text(QStringLiteral("\u201C") + p.last + QStringLiteral("\u201D · ") + p.app)
                     .font(Font::system(12))
                     .foreground(Color::white(1, 0.55))
                     .lineLimit(1)
                     .tag(QStringLiteral("person.last"))},
                2, HAlign::leading),
         Spacer()},
        12);
}

View sendButton(const std::function<void()>& send) {
    const View label =
        ZStack({Fill(Shape::circle(), Color::from(accent)), Symbol(QStringLiteral("arrow.up"))
                                                                .font(Font::system(12, Font::heavy))
                                                                .foreground(Color::from(onAccent))})
            .frame(26, 26);
    return Button(label, send, Pressy()).tag(QStringLiteral("person.send"));
}

}  // namespace

View personCard(Island& m, const Answer& a, const std::shared_ptr<Box<QString>>& reply) {
    Island* model = &m;
    // The answer is copied because the caller's reference may be gone by the time of the press.
    // The reply is captured as a shared pointer and read only then, so what is sent is the text as
    // typed, not as it was when the card was built.
    auto send = [model, a, reply] { AnswerView::send(*model, a, *reply); };
    TextFieldOptions options;
    options.onSubmit = send;
    const View field =
        TextField(reply, QStringLiteral("Reply to ") + a.who.name + QStringLiteral("…"), options)
            .font(Font::system(13))
            .tag(QStringLiteral("person.field"));
    // The button is 26 high in a box of 34, which leaves 4 above and below; the trailing padding
    // of 4 gives it the same gap at the round end.
    const View box = HStack({field, sendButton(send)}, 6)
                         .padding({.leading = 14, .trailing = 4})
                         .frame(unset, 34)
                         .background(Fill(Shape::capsule(CornerStyle::continuous), Color::white(1, 0.1)));
    return VStack({who(a.who), box}, 8, HAlign::leading);
}

}  // namespace ostrel
