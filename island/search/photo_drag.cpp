// The photo cell's drag-out.
#include "island/search/photo_drag.h"

#include "island/search/fetcher.h"

namespace ostrel {

kit::View photoDragOut(const kit::View& cell, const PhotoInfo& photo) {
    return cell.onDragOut([photo] { return Fetcher::provider(photo); });
}

}  // namespace ostrel
