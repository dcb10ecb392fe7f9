// The search panel.
#include "island/search/search_view.h"

#include "island/blocks/shot_field.h"
#include "island/core/format.h"
#include "island/core/main_queue.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/search/answer_view.h"
#include "island/search/card.h"
#include "island/search/result_rows.h"

namespace ostrel {

using namespace kit;

namespace {

// Builds the search panel from the island's query, selection, answer and results. Each build reads
// the rows once and hands that list to the key handling, the heading and the row list, so an index
// means the same row in all of them. Typing writes the query and resets the selection, the arrow
// keys move it, and Return runs the row it points at. The field's handlers reach the island
// through a pointer, so the island must outlive the panel.
QString placeholder() {
    return macOnly ? QStringLiteral("Search: music, battery, the shelf…")
                   : QStringLiteral("Ask your phone: battery, photos, where's my phone…");
}

// Up and Down move through the rows, wrapping, with a soft tap; both and Escape never reach the field.
bool fieldKey(Island& m, int key, qsizetype count) {
    const int n = int(count);
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        // Without rows the remainder below would divide by zero; the key still counts as taken,
        // but silently.
        if (n > 0) {
            // Adding n before stepping back keeps the remainder from going negative: with 6 rows,
            // Up from 0 gives (0 + 5) % 6 = 5, and Down from 5 gives 6 % 6 = 0.
            m.sel = key == Qt::Key_Down ? (m.sel + 1) % n : (m.sel + n - 1) % n;
            m.effects().playSound(QStringLiteral("tap"), 0, 0.7);
        }
        return true;
    }
    if (key == Qt::Key_Escape) {
        m.closeSearch();
        return true;
    }
    return false;
}

// A demo render gets a still drawing of the query with no handlers or focus; otherwise the real
// field is bound to the island's query.
View field(Island& m, const QList<Row>& rows, const std::shared_ptr<Box<bool>>& focus) {
    if (shooting) return ShotField{m.query, placeholder(), 17};
    Island* model = &m;
    TextFieldOptions options;
    options.focus = Binding<bool>(focus);
    options.onKey = [model, n = rows.size()](int key, Qt::KeyboardModifiers) {
        return fieldKey(*model, key, n);
    };
    options.onSubmit = [model, rows] {
        const int at = model->sel;
        // The selection may lie outside the list, if only because an empty list has no row 0;
        // Return then does nothing.
        if (at >= 0 && at < rows.size()) model->run(rows.at(at));
    };
    const Binding<QString> text([model] { return model->query.get(); },
                                [model](QString typed) {
                                    model->query = std::move(typed);
                                    // A new query brings a new list, where the old index would
                                    // point at an unrelated row.
                                    model->sel = 0;
                                });
    return TextField(text, placeholder(), options).font(Font::system(17)).tag(QStringLiteral("search.field"));
}

View keyCap() {
    return Text(QStringLiteral("esc"))
        .font(Font::system(10.5, Font::semibold))
        .foreground(Color::white(1, 0.5))
        .padding({.top = 3, .leading = 7, .bottom = 3, .trailing = 7})
        .background(Fill(Shape::roundedRectangle(6, CornerStyle::continuous), Color::white(1, 0.1)));
}

View fieldRow(Island& m, const QList<Row>& rows, const std::shared_ptr<Box<bool>>& focus) {
    return HStack({Symbol(QStringLiteral("magnifyingglass"))
                       .font(Font::system(15, Font::semibold))
                       .foreground(Color::white(1, 0.55)),
                   field(m, rows, focus), keyCap()},
                  10)
        .frame(unset, 40)
        .padding(horizontal, 6);
}

// Needs at least one row, as it looks at the first one. Any query counts, even a single blank;
// only without one does the first row choose between the two other headings.
QString rowsHeading(const Island& m, const QList<Row>& rows) {
    if (!m.query->isEmpty()) return QStringLiteral("Results");
    return rows.first().live ? QStringLiteral("Right now") : QStringLiteral("Suggestions");
}

}  // namespace

// A new key means a new card with its transition, an equal key an update in place. Two photo
// answers share "p" whatever was asked for, while contacts with convo "c7" and "c8" get "uc7" and
// "uc8".
QString SearchView::answerKey(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::photos:
            return QStringLiteral("p");
        case Answer::Kind::person:
            return QStringLiteral("u") + a.who.convo;
        case Answer::Kind::battery:
            return QStringLiteral("b");
        case Answer::Kind::find:
            return QStringLiteral("f");
    }
    return QString();
}

SearchView::operator View() const {
    Island* model = &m;
    return Stateful([model](StateCells& cells) {
        Island& m = *model;
        // The field's binding and the appear handler below share this box, so setting it there
        // focuses the field.
        const std::shared_ptr<Box<bool>> focus = cells.box(false);
        // One reading of the rows for the heading, the list and the keys of this build.
        const QList<Row> rows = m.results();
        // The answer and the rows come and go with the query; an explicit id identifies the field
        // whatever else the column holds.
        std::vector<View> column{fieldRow(m, rows, focus).id(QStringLiteral("field"))};
        if (const std::optional<Answer> a = m.answer()) {
            column.push_back(View(Label{QStringLiteral("Answer")}).id(QStringLiteral("answer.label")));
            column.push_back(
                View(AnswerView{m, *a})
                    .id(answerKey(*a))
                    .transition(Transition::scale(0.97, UnitPoint::top).combined(Transition::opacity()))
                    .tag(QStringLiteral("search.answer")));
        }
        // Also keeps rowsHeading from being called with an empty list.
        if (!rows.isEmpty()) {
            column.push_back(View(Label{rowsHeading(m, rows)})
                                 .id(QStringLiteral("rows.label"))
                                 .tag(QStringLiteral("search.heading")));
            column.push_back(ResultRows(m, rows).id(QStringLiteral("rows")));
        }
        return VStack(std::move(column), 0, HAlign::leading).padding(horizontal, 16).onAppear([focus] {
            focus->set(true);
            // Once more after the panel has taken the keyboard.
            post([focus] { focus->set(true); });
        });
    });
}

}  // namespace ostrel
