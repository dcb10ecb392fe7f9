// The drop zone follows a file drag that began after the button went down: open near the top middle
// of the screen, closed once the pointer goes well below it or shortly after the release.
#include "island/services/drag_watch.h"

#include <cmath>

#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/model/timing.h"

namespace ostrel {

DragWatch::DragWatch(Island& model, Parts parts) : model_(model), parts_(std::move(parts)) {}

DragWatch::~DragWatch() {
    parts_.drags.onPress = nullptr;
    parts_.drags.onDrag = nullptr;
    parts_.drags.onRelease = nullptr;
}

void DragWatch::start() {
    parts_.drags.onPress = [this] { pressed(); };
    parts_.drags.onDrag = [this](QPointF point) { dragged(point); };
    parts_.drags.onRelease = [this] { released(); };
}

void DragWatch::pressed() {
    downCount_ = parts_.drags.changeCount();
}

void DragWatch::dragged(QPointF point) {
    if (parts_.drags.changeCount() == downCount_) return;  // the offer is older than this press
    if (!parts_.drags.types().contains(QStringLiteral("text/uri-list"))) return;
    std::optional<QRectF> screen = parts_.screenFrame();
    if (!screen) return;
    const double below = point.y() - screen->top();
    const double aside = std::abs(point.x() - screen->center().x());
    if (below < openBelow && aside < openAside) {
        if (model_.dragOver || model_.searchOpen) return;
        kit::withAnimation(defaultSpring, [&] { model_.dragOver = true; });
        parts_.acceptPointer();
    } else if (model_.dragOver && below > closeBelow) {
        kit::withAnimation(defaultSpring, [&] { model_.dragOver = false; });
    }
}

void DragWatch::released() {
    if (!model_.dragOver) return;
    later(model_, 0.4, [](Island& m) {
        kit::withAnimation(defaultSpring, [&] {
            m.dragOver = false;
            m.dropTarget = QString();
        });
    });
}

}  // namespace ostrel
