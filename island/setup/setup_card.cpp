// The pieces of the setup cards.
#include "island/setup/setup_card.h"

#include <QTextBoundaryFinder>
#include <cmath>

#include "island/blocks/view_parts.h"
#include "island/core/theme.h"
#include "island/kit/markdown.h"
#include "island/model/island.h"
#include "island/model/timing.h"
#include "island/setup/setup_flow.h"

namespace ostrel {

using namespace kit;

// Builds the pieces that setup cards are assembled from, on top of the state boxes that in() sets
// up. Fields bind their text and focus to those boxes, and a field's tag picks its focus box.
// Buttons and links play their sound through the island's effects and then run the action given,
// which for send() ends in setupEvent. A card that types wraps its view in holdsKeys, which counts
// such views in typers, so the island takes the keyboard with the first and lets go with the last.
SetupState SetupState::in(StateCells& cells) {
    SetupState s;
    s.host = cells.box(QString());
    s.pin = cells.box(QString());
    s.answer = cells.box(QString());
    s.replying = cells.box(false);
    for (auto& f : s.focus) f = cells.box(false);
    // Takes the pointer out of its box, so copies of the state and the closures made from them
    // count on one shared int.
    s.typers = cells.box(std::make_shared<int>(0))->v();
    return s;
}

View Card::title(const QString& text) {
    return Text(text).font(Font::system(28, Font::semibold, FontDesign::serif)).fixedSize(false, true);
}

View Card::lead(const QString& text) {
    return Text(markdown(text))
        .font(Font::system(13.5))
        .foreground(Color::white(1, 0.68))
        .lineSpacing(2)
        .fixedSize(false, true);
}

View Card::go(const QString& label, std::function<void()> action, bool quiet) const {
    const View face = Text(label)
                          .font(Font::system(13, Font::bold))
                          .foreground(quiet ? Color::white() : Color::from(onAccent))
                          .padding(horizontal, 16)
                          .padding(vertical, 9)
                          .background(Fill(Shape::roundedRectangle(11, CornerStyle::continuous),
                                           quiet ? Color::white(1, 0.12) : Color::from(accent)));
    // The closure runs long after this call, so it keeps the island's address and not the Card,
    // whose members are mere references.
    Island* m = &this->m;
    return Button(
               face,
               [m, action] {
                   m->effects().playSound(QStringLiteral("tap"), 0, 1);
                   action();
               },
               Pressy())
        .tag(tagOf(label));
}

View Card::link(const QString& label, std::function<void()> action) const {
    const View face =
        Text(label).font(Font::system(12.5, Font::medium).underlined()).foreground(Color::white(1, 0.6));
    Island* m = &this->m;
    return Button(
               face,
               [m, action] {
                   m->effects().playSound(QStringLiteral("tick"), 0, 0.5);
                   action();
               },
               Pressy())
        .tag(tagOf(label));
}

View Card::waiting(const QString& label) {
    const View dot = TimelineView(Schedule::everyFrame(), [](double now) {
        // The absolute value halves the sine's period to pi / 2.1, about 1.5 s. The opacity runs
        // from 0.35 where the sine is 0 to 1 where it is 1 or -1.
        const double t = now - referenceDate;
        return Fill(Shape::circle(), Color::from(accent))
            .frame(8, 8)
            .opacity(0.35 + 0.65 * std::abs(std::sin(2.1 * t)));
    });
    return HStack({dot, lead(label)}, 8);
}

View Card::steps(const QStringList& items) {
    std::vector<View> rows;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const View badge = Text(QString::number(i + 1))
                               .font(Font::system(11, Font::bold))
                               .frame(20, 20)
                               .background(Fill(Shape::circle(), Color::white(1, 0.12)));
        // Top alignment keeps the badge beside the first line when the text wraps.
        rows.push_back(HStack({badge, lead(items[i])}, 10, VAlign::top).id(i));
    }
    return VStack(std::move(rows), 8, HAlign::leading);
}

Binding<bool> Card::focus(int tag) const {
    // The tag indexes the four boxes without a check, so it must be 0 to 3.
    return Binding<bool>(state.focus[size_t(tag)]);
}

View Card::field(const QString& placeholder, const std::shared_ptr<Box<QString>>& text, int tag,
                 TextFieldOptions options) const {
    // Replaces whatever focus binding the caller put in the options.
    options.focus = focus(tag);
    return TextField(Binding<QString>(text), placeholder, std::move(options))
        .font(Font::system(13))
        .padding(horizontal, 12)
        .padding(vertical, 10)
        .background(Fill(Shape::roundedRectangle(10, CornerStyle::continuous), Color::white(1, 0.1)))
        .tag(QStringLiteral("setup.field:%1").arg(tag));
}

View Card::holdsKeys(const View& view, int tag) const {
    Island* m = &this->m;
    // Copied because the callbacks below run later, when the state this Card refers to may be
    // gone.
    const auto focus = state.focus;
    const auto typers = state.typers;
    return view
        .onAppear([m, focus, typers, tag] {
            // When one typing card replaces another, the count goes 1, 2, 1, so neither this
            // branch nor the one in onDisappear runs and the keyboard is never dropped in between.
            if ((*typers)++ == 0) {
                m->typing = true;
                m->effects().takeKeys(true);
            }
            // Once the field exists and the panel is key.
            later(*m, 0.15, [box = focus[size_t(tag)]](Island&) { box->set(true); });
        })
        .onDisappear([m, focus, typers] {
            if (--*typers == 0) {
                m->typing = false;
                m->effects().takeKeys(false);
            }
            // Goes through the boxes of all tags, as the caret may have moved on from the field
            // that got it first.
            for (const auto& box : focus)
                if (box->v()) box->set(false);
        });
}

QStringList characters(const QString& text) {
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    // The finder returns -1 past the end, which stops the loop, so an empty text gives an empty
    // list. For "4😀8" the boundaries are 1, 3 and 4, since the emoji takes two UTF-16 units, and
    // three strings come out.
    for (qsizetype to = finder.toNextBoundary(); to > 0; from = to, to = finder.toNextBoundary())
        out << text.mid(from, to - from);
    return out;
}

std::function<void()> Card::send(const QString& what, const QString& value) {
    // The value is copied when the action is made, so text typed after that is not in it.
    return [what, value] { setupEvent(what, value); };
}

}  // namespace ostrel
