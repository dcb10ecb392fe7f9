// The photo answer: the phone's photos for the query, asked for when the card comes into view and again
// when the query settles on another photo question.
#include <QJsonObject>

#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/timing.h"
#include "island/search/answer_cards.h"
#include "island/search/photo_cell.h"

namespace ostrel {

using namespace kit;

namespace {

// How long the query must rest before the card asks for its photos again.
constexpr double settle = 0.35;

// Asks the phone for the query's photos unless the model already holds them or asked for them.
void askFor(Island& m, const QString& query) {
    if (m.photosFor.get() == query) return;
    m.photos = QList<PhotoInfo>();
    m.photosFor = query;
    Wire::send(QJsonObject{{"e", "photos"}, {"q", query}});
}

View header(const QString& status) {
    return HStack({Text(QStringLiteral("From your phone")).font(Font::system(13.5, Font::semibold)), Spacer(),
                   Text(status)
                       .font(Font::system(12))
                       .foreground(Color::white(1, 0.55))
                       .tag(QStringLiteral("photos.status"))})
        .frame(unset, 24);
}

}  // namespace

View photoCard(Island& m, const QString& query, const std::shared_ptr<TimerHandle>& askLater) {
    const bool ours = m.photosFor.get() == query;
    const QList<PhotoInfo>& photos = m.photos;
    const QString status = ours && !photos.isEmpty()
                               ? QString::number(photos.size()) + QStringLiteral(" photos · drag one out")
                               : QStringLiteral("Asking your phone…");
    std::vector<View> cells;
    if (ours) {
        // Photos without an id may repeat one, so the place in the list is part of the identity.
        for (int i = 0; i < std::min<int>(int(photos.size()), 8); ++i)
            cells.push_back(View(PhotoCell{photos[i], i})
                                .id(std::pair(i, photos[i].id))
                                .tag(QStringLiteral("photos.cell%1").arg(i)));
    }
    if (cells.empty()) {
        Frame tile;
        tile.maxWidth = infinity;
        tile.height = 84;
        for (int i = 0; i < 8; ++i)
            cells.push_back(Fill(Shape::roundedRectangle(9, CornerStyle::continuous), Color::white(1, 0.06))
                                .frame(tile)
                                .tag(QStringLiteral("photos.tile%1").arg(i)));
    }
    Island* model = &m;
    return VStack({header(status), Grid(std::move(cells), 4, 6, 6)}, 6, HAlign::leading)
        .onAppear([model, query] { askFor(*model, query); })
        .onChange(query,
                  [model, query, askLater] {
                      askLater->cancel();
                      *askLater = later(*model, settle, [query](Island& m) { askFor(m, query); });
                  })
        .onDisappear([askLater] { askLater->cancel(); });
}

}  // namespace ostrel
