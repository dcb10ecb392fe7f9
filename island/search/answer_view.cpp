// The answer card: the card of the answer's kind in the panel's container, and the person card's send.
#include "island/search/answer_view.h"

#include <QJsonObject>

#include "island/core/text_trim.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/search/answer_cards.h"
#include "island/search/card.h"

namespace ostrel {

using namespace kit;

// Turns an answer into one card and delivers the reply typed on a person card. The conversion
// captures the model's pointer and a copy of the answer, takes the card's state cells, then lets
// the answer's kind choose the card function. The person card's reply box is what send later reads
// and empties.
AnswerView::operator View() const {
    Island* model = &m;
    const Answer answer = a;
    return Stateful([model, answer](StateCells& cells) {
        // The cells are requested before the switch, so each kind takes the same four in the same
        // order, even those its card doesn't use.
        const DrawnLevels drawn{cells.box(0.0), cells.box(0.0)};
        const std::shared_ptr<Box<QString>> reply = cells.box(QString());
        const std::shared_ptr<TimerHandle> askLater = cells.box(std::make_shared<TimerHandle>())->v();
        Island& m = *model;
        switch (answer.kind) {
            case Answer::Kind::battery:
                return View(Card{batteryCard(m, drawn)});
            case Answer::Kind::find:
                return View(Card{findCard(m)});
            case Answer::Kind::photos:
                return View(Card{photoCard(m, answer.query, askLater)});
            case Answer::Kind::person:
                return View(Card{personCard(m, answer, reply)});
        }
        return View();
    });
}

void AnswerView::send(Island& m, const Answer& a, Box<QString>& reply) {
    if (a.kind != Answer::Kind::person) return;
    // Copied out before the box is emptied, since the toast still quotes the text.
    const QString text = trimBlanks(reply.v());
    if (text.isEmpty()) return;
    const Person& p = a.who;
    Wire::send(QJsonObject{{"e", "chat"}, {"convo", p.convo}, {"text", text}});
    reply.set(QString());
    m.closeSearch();
    m.effects().playSound(QStringLiteral("sent"), 0.6, 1.0);
    m.showToast(QStringLiteral("checkmark"),
                QStringLiteral("Sent to ") + p.name + QStringLiteral(" from your phone"),
                QStringLiteral("\u201C") + text + QStringLiteral("\u201D"), 1.8);
}

}  // namespace ostrel
