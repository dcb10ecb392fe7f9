// The banner's reply row and its send.
#include "island/notes/banner_reply.h"

#include <QJsonObject>

#include "island/blocks/shot_field.h"
#include "island/blocks/view_parts.h"
#include "island/core/text_trim.h"
#include "island/core/theme.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/process.h"

namespace ostrel {

using namespace kit;

// A typed reply goes from the field to the phone, and the banner gives way to a confirming toast.
// Both the field's submit and the round button in ReplyRow end up here with the same shared text
// box. The text is trimmed into a local copy first, so the toast can still quote it after the box
// is emptied. The note's key is read before dropNote ends the banner. In ReplyRow, changes of text
// or focus keep the model's typing flag up to date.
void sendReply(Island& m, Box<QString>& tx) {
    const QString text = trimBlanks(tx.v());
    if (text.isEmpty() || !m.note) return;
    Wire::send(QJsonObject{{"e", "reply"}, {"key", m.note->key}, {"text", text}});
    // The flag that marks the banner as being answered is cleared before the banner is dropped.
    m.typing = false;
    m.dropNote();
    // Emptied once the banner is on its way, so that the field's hooks find no banner to keep.
    tx.set(QString());
    m.effects().playSound(QStringLiteral("sent"), 0.6, 1);
    m.showToast(QStringLiteral("checkmark"), QStringLiteral("Sent from your phone"),
                QStringLiteral("\u201C") + text + QStringLiteral("\u201D"), 1.8);
}

// The closures share ownership of the text and focus boxes, but hold the model as a plain pointer,
// so the model must outlive the view.
View ReplyRow(Island& m, std::shared_ptr<Box<QString>> tx, std::shared_ptr<Box<bool>> focus) {
    Island* model = &m;
    const QString placeholder = QStringLiteral("Reply\u2026");
    View field;
    // The look-alike gets neither the focus box nor a submit action; it just draws the given text
    // at the same size, 13.
    if (shooting) {
        field = ShotField{shotTyped, placeholder, 13};
    } else {
        TextFieldOptions options;
        options.focus = focus;
        options.onSubmit = [model, tx] { sendReply(*model, *tx); };
        field = TextField(tx, placeholder, options).font(Font::system(13)).foreground(Color::white());
    }
    const View send = Button(
        ZStack({Fill(Shape::circle(), Color::from(accent)), Symbol(QStringLiteral("arrow.up"))
                                                                .font(Font::system(12, Font::heavy))
                                                                .foreground(Color::from(onAccent))})
            .frame(26, 26),
        [model, tx] { sendReply(*model, *tx); }, Pressy());
    Insets inset;
    inset.leading = 14;
    inset.trailing = 4;
    return HStack({field.tag(QStringLiteral("banner.reply.field")),
                   send.tag(QStringLiteral("banner.reply.send"))},
                  6, VAlign::center)
        .padding(inset)
        .frame(unset, 34)
        .background(Fill(Shape::capsule(CornerStyle::continuous), Color::white(1, 0.1)))
        .padding(topEdge, 6)
        // The model keeps a banner that is being answered; one that has gone is answered no more.
        .onChange(focus->v(),
                  [model, tx, focus] {
                      // Either focus or text is enough: "ok" left in an unfocused field still
                      // counts as typing, an empty unfocused field does not, and without a note
                      // the flag is false in both cases.
                      model->typing = model->note && (focus->v() || !tx->v().isEmpty());
                      // The keyboard is asked for when focus arrives; a loss of focus just
                      // recomputes the flag.
                      if (focus->v()) model->effects().takeKeys(true);
                  })
        .onChange(tx->v(),
                  [model, tx, focus] { model->typing = model->note && (!tx->v().isEmpty() || focus->v()); });
}

}  // namespace ostrel
