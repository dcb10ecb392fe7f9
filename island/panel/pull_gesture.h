// The one drag on the island that pulls it down toward the notes list and search, and pushes it up
// to go back or hide.
#pragma once

#include <QPointF>

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

// While the finger moves: writes the drag distances into the model. translation has y downward.
void pullChanged(Island& m, Mode mode, QPointF translation);
// At release: resolves what the drag did. predictedEnd is the predicted end translation.
void pullEnded(Island& m, QPointF predictedEnd);

// The gesture as the root view attaches it: from the first point, in screen coordinates.
kit::DragGesture PullGesture(Island& m, Mode mode);

}  // namespace ostrel
