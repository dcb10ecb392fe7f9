// Pointer, hover, key and drop state of a stage: who was hit, which gestures run, who has focus.
#pragma once

#include <QList>
#include <QUrl>
#include <vector>

#include "island/core/time_source.h"
#include "island/kit/element.h"

namespace kit {

struct Input {
    // The selected range of the selected text, in order.
    std::pair<int, int> selection() const {
        return {std::min(selectionAnchor, selectionEnd), std::max(selectionAnchor, selectionEnd)};
    }
    struct Recognizer {
        enum Type { tap, drag, button, dragOut };
        Element* e;
        Type type;
        bool simultaneous = false;
        bool failed = false;
        bool began = false;
    };
    struct Sample {
        double t;
        QPointF at;
    };

    bool down = false;
    QPointF start, last;
    std::vector<Recognizer> recognizers;
    bool exclusiveWon = false;
    std::vector<Sample> samples;
    std::vector<Element*> hovered;
    QPointF pointer;  // where the pointer rests over the stage, while inside
    bool pointerInside = false;
    Element* tooltipOwner = nullptr;  // the view whose tooltip is due or shown
    bool tooltipShown = false;
    ostrel::TimerHandle tooltipTimer;
    Element* focused = nullptr;
    std::vector<std::pair<Element*, bool>> focusRequests;  // fields whose binding asks to gain or lose focus
    Element* dropTarget = nullptr;
    QList<QUrl> dragFiles;
    Element* selecting = nullptr;  // the text under a selection drag or holding a selection
    int selectionAnchor = 0, selectionEnd = 0;
    Element* lastTap = nullptr;
    double lastTapTime = -1;
    int tapCount = 0;

    void forget(Element* e);
};

// The elements under a stage point, deepest first; empty when nothing hit-testable is there.
std::vector<Element*> hitChain(Element& root, QPointF at);

}  // namespace kit
