// The shelf's header, its strip of files, and what its buttons and menus do.
#include "island/search/shelf_view.h"

#include <QHash>
#include <QMimeData>

#include "island/blocks/icons.h"
#include "island/blocks/view_parts.h"
#include "island/core/format.h"
#include "island/core/theme.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/model/start_values.h"
#include "island/search/file_names.h"
#include "island/search/send_files.h"

namespace ostrel {

using namespace kit;

namespace {

// Shows the parked files as a header and a strip, and replaces the island's list through this one
// animated setter when files are sent, cleared or removed. Each build draws from a single copy of
// the list, whereas the actions that change it go back to the island when triggered and so work on
// the list of that moment. They hold a pointer to the island, which must outlive the view.
void setShelf(Island& m, const QList<QUrl>& files) {
    withAnimation(defaultSpring, [&] { m.shelf = files; });
}

// A capsule button of the header.
View headerButton(const View& label, double inset, const Color& fill, const QString& tag,
                  std::function<void()> action) {
    // Only the height is fixed; the width follows from the label and its inset.
    Frame height;
    height.height = 26;
    return Button(label.font(Font::system(11.5, Font::semibold))
                      .padding(horizontal, inset)
                      .frame(height)
                      .background(Fill(Shape::capsule(CornerStyle::continuous), fill)),
                  std::move(action), Pressy())
        .tag(tag);
}

View item(Island& m, const QUrl& url, const AnyValue& id) {
    Island* model = &m;
    const QString name = fileNameOf(url);
    std::vector<MenuItem> menu;
    // In the Mac-only edition Remove is the only entry.
    if (!macOnly) menu.push_back({QStringLiteral("Send to phone"), [url] { sendFiles({url}); }});
    menu.push_back({QStringLiteral("Remove"), [model, url] {
                        // Read when the entry is chosen, not when the menu is built, so files
                        // parked in between are kept.
                        QList<QUrl> files = model->shelf;
                        files.removeAll(url);
                        setShelf(*model, files);
                    }});
    return VStack({FileIcon{url.toLocalFile(), 46}, Text(name)
                                                        .font(Font::system(10.5))
                                                        .lineLimit(1)
                                                        .truncationMode(TruncationMode::middle)
                                                        .frame(74, unset)
                                                        .tag(QStringLiteral("shelf.name"))},
                  4)
        .contentShape(Shape::rectangle())
        .onDragOut([url] { return Shelf::provider(url); })
        .contextMenu(std::move(menu))
        .tag(QStringLiteral("shelf.item.") + name)
        .transition(Transition::scale(0.00001).combined(Transition::opacity()))
        .id(id);
}

}  // namespace

// Only exactly 1 takes the singular; 0 gives "0 files · drag one out".
QString ShelfView::countLine(qsizetype count) {
    return QStringLiteral("%1 %2 · drag one out").arg(count).arg(count == 1 ? "file" : "files");
}

void ShelfView::sendAll(Island& m) {
    // A failed write returns before the sound and the emptying, so the files stay parked and can
    // be sent again.
    if (!sendFiles(m.shelf)) return;
    m.effects().playSound(QStringLiteral("file_sent"), 0.6, 1.0);
    setShelf(m, {});
}

ShelfView::operator View() const {
    // The actions can run after this ShelfView is gone, so they capture the island and not the
    // view.
    Island* model = &m;
    const QList<QUrl> files = m.shelf;
    std::vector<View> header{
        Text(QStringLiteral("Shelf")).font(Font::system(13, Font::semibold)),
        Text(countLine(files.size()))
            .font(Font::system(11.5))
            .foreground(Color::white(1, 0.5))
            .tag(QStringLiteral("shelf.count")),
        Spacer(),
    };
    // Put in before Clear, so Clear stays the last button in both editions.
    if (!macOnly)
        header.push_back(headerButton(
            HStack({Symbol(QStringLiteral("arrow.up.forward")), Text(QStringLiteral("Send all to phone"))}, 5)
                .foreground(Color::from(onAccent)),
            11, Color::from(accent), QStringLiteral("shelf.sendAll"), [model] { sendAll(*model); }));
    // Forgets the list only: the files on disk stay, nothing is sent and no sound plays.
    header.push_back(headerButton(Text(QStringLiteral("Clear")), 10, Color::white(1, 0.1),
                                  QStringLiteral("shelf.clear"), [model] { setShelf(*model, {}); }));

    // A file parked twice is two items: each keeps its own identity by its place among its equals.
    std::vector<View> items;
    // Counts how often each URL has come up so far, a new one starting at 0. For the files a, b, a
    // the identities are (a, 0), (b, 0) and (a, 1), and taking b away changes neither of the
    // others.
    QHash<QUrl, int> seen;
    for (const QUrl& url : files) items.push_back(item(m, url, AnyValue(qMakePair(url, seen[url]++))));
    return VStack({HStack(std::move(header)), ShelfScroll(HStack(std::move(items), 10))}, 8, HAlign::leading)
        .padding(horizontal, 20);
}

// The spacer in the still row takes up the leftover width, which holds the files at the leading
// edge.
View ShelfScroll(const View& content) {
    if (shooting) return HStack({content, Spacer(0)});
    return ScrollView(content, Axis::horizontal, false);
}

QMimeData* Shelf::provider(const QUrl& url) {
    auto* data = new QMimeData;
    // Only the URL travels, not the file's contents, so the destination opens the file itself.
    data->setUrls({url});
    return data;
}

}  // namespace ostrel
