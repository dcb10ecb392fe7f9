// The drop cards, their highlight while files are over them, and what a drop on each does.
#include "island/search/drop_view.h"

#include <QPointer>

#include "island/core/format.h"
#include "island/core/main_queue.h"
#include "island/core/theme.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/model/start_values.h"
#include "island/search/dragged_file.h"
#include "island/search/file_names.h"
#include "island/search/send_files.h"

namespace ostrel {

using namespace kit;

namespace {

// The drag is over the card (true) or has left it (false). Leaving clears the target only while it
// is still this card's, as the drag may already have entered the other.
void targeted(Island& m, const QString& id, bool over) {
    if (over)
        m.dropTarget = id;
    else if (m.dropTarget.get() == id)
        m.dropTarget = QString();
}

// Takes a drop at once; the files are then handed to the card's action on the main queue, after the
// drop mode has ended.
bool dropped(Island& m, const QList<QUrl>& urls, const std::function<void(const QList<QUrl>&)>& action) {
    const QList<QUrl> files = droppedFiles(urls);
    // The pointer turns null if the island is destroyed before the queue gets here. The files and
    // the action are copied, because the arguments may be gone by then.
    post([model = QPointer<Island>(&m), files, action] {
        if (!model) return;
        // The highlight and the drop mode end before the list is tested, so a drop without usable
        // files still puts the panel back and merely skips the action.
        model->dropTarget = QString();
        withAnimation(defaultSpring, [&] { model->dragOver = false; });
        if (!files.isEmpty()) action(files);
    });
    return true;
}

}  // namespace

// One file is named and several are counted, so three files read "Sending 3 files". An empty list
// doesn't come here from a drop, as dropped runs the action only when there are files.
QString DropView::sendingTitle(const QList<QUrl>& files) {
    if (files.size() == 1) return QStringLiteral("Sending ") + fileNameOf(files.first());
    return QStringLiteral("Sending %1 files").arg(files.size());
}

void DropView::send(Island& m, const QList<QUrl>& files) {
    sendFiles(files);
    m.effects().playSound(QStringLiteral("file_sent"), 0.7, 1.0);
    m.showToast(QStringLiteral("arrow.up.forward"), sendingTitle(files), QStringLiteral("To your phone"),
                2.4);
}

void DropView::keep(Island& m, const QList<QUrl>& files) {
    // The additions are gathered in a copy and assigned once, so the shelf changes a single time
    // inside the animation. With a and b on the shelf, a drop of b, c, c leaves a, b, c.
    QList<QUrl> shelf = m.shelf;
    for (const QUrl& file : files)
        if (!shelf.contains(file)) shelf.append(file);  // also a file the drop holds twice is parked once
    withAnimation(defaultSpring, [&] { m.shelf = shelf; });
    m.effects().playSound(QStringLiteral("drop"), 0, 1.0);
}

// The id ties the card together: targeted writes it to m.dropTarget, the comparison below lights
// the card by it, and the tag ends with it. Two cards with the same id would light up together.
View DropView::target(const QString& id, const QString& icon, const QString& title, const QString& sub,
                      std::function<void(const QList<QUrl>&)> action) const {
    const bool on = m.dropTarget.get() == id;
    const Color lit = Color::from(accent), onLit = Color::from(onAccent);
    const View content =
        VStack({Symbol(icon).font(Font::system(22, Font::semibold)).foreground(on ? onLit : lit),
                Text(title).font(Font::system(13, Font::semibold)).foreground(on ? onLit : Color::white()),
                Text(sub).font(Font::system(11)).foreground(on ? onLit.opacity(0.7) : Color::white(1, 0.5))},
               6);
    const Shape card = Shape::roundedRectangle(18, CornerStyle::continuous);
    StrokeStyle dashed;
    dashed.width = 1;
    dashed.dash = {5, 4};
    Frame stretch;
    stretch.maxWidth = infinity;
    stretch.maxHeight = infinity;
    // The bottom padding is applied last, outside the background and the scaling, so its 12 points
    // belong to the gap below and not to the painted card.
    View v = content.frame(stretch)
                 .background(ZStack({Fill(card, on ? lit : Color::white(1, 0.07)),
                                     Stroke(card, lit.opacity(on ? 0 : 0.45), dashed)}))
                 .scaleEffect(on ? 1.03 : 1)
                 .animation(Animation::spring(0.3, 0.7), on)
                 .tag(QStringLiteral("drop.") + id)
                 .padding(bottomEdge, 12);
    // A still render gets no drop handlers; its highlight depends on the value already in
    // m.dropTarget.
    if (shooting) return v;
    Island* model = &m;
    return v.onDrop(
        [model, action](const QList<QUrl>& urls, QPointF) { return dropped(*model, urls, action); },
        [model, id](bool over) { targeted(*model, id, over); });
}

DropView::operator View() const {
    Island* model = &m;
    std::vector<View> cards;
    // The computer's own edition leaves out the phone card, so the shelf card is alone in the row.
    if (!macOnly)
        cards.push_back(target(QStringLiteral("fold"), QStringLiteral("arrow.up.forward.app"),
                               QStringLiteral("Send to your phone"), QStringLiteral("Over your Wi-Fi"),
                               [model](const QList<QUrl>& files) { send(*model, files); }));
    cards.push_back(target(QStringLiteral("shelf"), QStringLiteral("tray.and.arrow.down"),
                           QStringLiteral("Keep on the shelf"), QStringLiteral("Drag it out later"),
                           [model](const QList<QUrl>& files) { keep(*model, files); }));
    // Stays an empty view unless a still render has both files on the shelf and a highlighted
    // card.
    View preview;
    const QList<QUrl> shelf = m.shelf;
    const QString over = m.dropTarget;
    if (shooting && !shelf.isEmpty() && !over.isEmpty()) {
        // The position follows the highlighted card. With two cards the phone's comes first, at
        // 196, and the shelf's second, at 470; a shelf card alone in the row uses 420.
        const double x = over == QLatin1String("fold") ? 196 : macOnly ? 420 : 470;
        // The shelf plays the part of the dragged files: its first entry gives the icon and name,
        // its size the count on the badge.
        preview = View(DraggedFile{shelf.first(), int(shelf.size())})
                      .tag(QStringLiteral("drop.preview"))
                      .offset(x, 44)
                      .allowsHitTesting(false);
    }
    // The overlay is added after the padding, so the preview's offset counts from the row's outer
    // corner, with the 16-point margin included.
    return HStack(std::move(cards), 10).padding(horizontal, 16).overlay(preview, Alignment::topLeading);
}

}  // namespace ostrel
