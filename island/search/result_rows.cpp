// The result rows.
#include "island/search/result_rows.h"

#include "island/model/island.h"

namespace ostrel {

using namespace kit;

namespace {

// Draws the search results as a column of rows around one shared selection index on the island.
// The row at that index gets the highlight as its background, and hovering a row writes the index
// back, while a tap runs the row without consulting it. The same spring times the change made by
// hovering and the column's own animation.
const Animation selectionSpring = Animation::spring(0.28, 0.8);

View iconTile(const QString& icon) {
    return ZStack({Fill(Shape::roundedRectangle(8, CornerStyle::continuous), Color::white(1, 0.1)),
                   Symbol(icon).font(Font::system(13, Font::semibold)).foreground(Color::from(accent))})
        .frame(26, 26);
}

View liveDot() {
    const Color a = Color::from(accent);
    return Fill(Shape::circle(), a).frame(6, 6).shadow(a, 4);
}

// Drawn behind the selected row; the shared geometry name lets it slide from the old row to the
// new one.
View highlight() {
    const Color a = Color::from(accent);
    const Shape shape = Shape::roundedRectangle(12, CornerStyle::continuous);
    StrokeStyle edge;
    edge.width = 0.5;
    return ZStack({Fill(shape, a.opacity(0.2)), Stroke(shape, a.opacity(0.38), edge)})
        .matchedGeometry(QStringLiteral("sel"))
        .tag(QStringLiteral("search.highlight"));
}

View rowView(Island& m, const Row& row, int i) {
    std::vector<View> items{iconTile(row.icon),
                            Text(row.title).font(Font::system(13.5, Font::semibold)).lineLimit(1)};
    if (row.live) items.push_back(liveDot());
    items.push_back(Spacer(8));
    items.push_back(Text(row.sub).font(Font::system(12)).foreground(Color::white(1, 0.5)).lineLimit(1));
    // The handlers run after this function has returned, so they hold a pointer and a copy of the
    // row.
    Island* model = &m;
    return HStack(std::move(items), 11)
        .padding(horizontal, 10)
        .frame(unset, 40)
        .background(i == m.sel ? highlight() : View())
        .contentShape(Shape::rectangle())
        .onHover([model, i](bool inside) {
            // Leaving a row changes nothing: the last one hovered stays selected.
            if (inside) withAnimation(selectionSpring, [&] { model->sel = i; });
        })
        .onTapGesture([model, row] { model->run(row); })
        .tag(QStringLiteral("search.row%1").arg(i));
}

}  // namespace

View ResultRows(Island& m, const QList<Row>& rows) {
    std::vector<View> views;
    // Identity comes from the result's id, not its place, so a result that moves up the list stays
    // the same view.
    for (int i = 0; i < rows.size(); ++i) views.push_back(rowView(m, rows.at(i), i).id(rows.at(i).id));
    // Keyed on the selection, so changes made without withAnimation, such as by the arrow keys,
    // move the highlight with the spring too.
    return VStack(std::move(views), 0, HAlign::center).animation(selectionSpring, int(m.sel));
}

}  // namespace ostrel
