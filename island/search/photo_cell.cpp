// The photo cell.
#include "island/search/photo_cell.h"

#include "island/kit/box.h"
#include "island/platform/picture_file.h"
#include "island/search/fetcher.h"

namespace ostrel {

using namespace kit;

namespace {
// Enough pixels to fill a cell of the grid at twice its size.
constexpr int thumbnailSide = 512;
constexpr qint64 maxThumbnailBytes = 32 << 20;
}  // namespace

PhotoCell::operator View() const {
    // Read again on every build: the host may rewrite the thumbnail under the same path.
    const std::optional<QImage> picture = readPictureCovering(p.path, QSize(thumbnailSide, thumbnailSide), maxThumbnailBytes);
    const View content = picture ? Image(*picture, ImageFit::fill) : View(Color::white(1, 0.06));
    const int index = i;
    const PhotoInfo photo = p;
    return Stateful([content, index, photo](StateCells& cells) {
        const std::shared_ptr<Box<bool>> shown = cells.box(false);
        Frame cell;
        cell.maxWidth = infinity;
        cell.height = 84;
        return content.frame(cell)
            .clipped()
            .clipShape(Shape::roundedRectangle(9, CornerStyle::continuous))
            .scaleEffect(shown->v() ? 1 : 0.85)
            .opacity(shown->v() ? 1 : 0)
            .onAppear([shown, index] {
                withAnimation(Animation::spring(0.45, 0.72).delay(0.03 * index), [&] { shown->set(true); });
            })
            // The photo's file is fetched from the phone only once a destination asks for it.
            .onDragOut([photo] { return Fetcher::provider(photo); });
    });
}

}  // namespace ostrel
