// The drag-out of a phone photo's cell, for the photo answer's grid.
#pragma once

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

// The cell, draggable out of the island as the photo's file, which the host fetches from the phone
// only when a destination asks for it.
kit::View photoDragOut(const kit::View& cell, const PhotoInfo& photo);

}  // namespace ostrel
