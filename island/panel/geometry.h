// The island's rules use global coordinates with the origin at the bottom left of the primary
// screen and y upwards; Qt uses the top left and y downwards. These turn one into the other.
#pragma once

#include <QJsonObject>
#include <QRectF>

namespace ostrel {

// primary is the primary screen's frame in Qt's coordinates.
QRectF toBottomLeft(const QRectF& qtRect, const QRectF& primary);
QRectF toTopLeft(const QRectF& bottomLeftRect, const QRectF& primary);

// A host rectangle {"x","y","w","h"} (top-left origin on the primary screen, y down) in bottom-left
// global coordinates. Missing or non-numeric fields are 0; non-finite values are 0, sizes are never
// negative and everything is kept within a range no screen reaches.
QRectF awtRect(const QJsonObject& d, const QRectF& primary);

}  // namespace ostrel
