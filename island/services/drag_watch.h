// Files dragged in another program toward the top of the island's screen open the island's drop zone.
#pragma once

#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>

#include "island/platform/file_drags.h"

namespace ostrel {

class Island;

class DragWatch {
public:
    struct Parts {
        FileDrags& drags;
        // The island's screen in Qt's global coordinates (points, y downward); none without one.
        std::function<std::optional<QRectF>()> screenFrame;
        // The panel stops letting the pointer through, so that the drop can land on it.
        std::function<void()> acceptPointer;
    };

    // Measured from the screen's top edge and its middle.
    static constexpr double openBelow = 220;   // opens above this depth…
    static constexpr double openAside = 360;   // …and nearer the middle than this
    static constexpr double closeBelow = 320;  // closes below this depth

    DragWatch(Island& model, Parts parts);
    ~DragWatch();
    DragWatch(const DragWatch&) = delete;
    DragWatch& operator=(const DragWatch&) = delete;

    void start();

private:
    void pressed();
    void dragged(QPointF point);
    void released();

    Island& model_;
    Parts parts_;
    quint64 downCount_ = 0;  // the offer's change count when the button last went down
};

}  // namespace ostrel
