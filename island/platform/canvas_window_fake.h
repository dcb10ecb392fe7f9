// For tests: a canvas that records what was asked of it and paints into an image on demand.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include "island/platform/canvas_window.h"

namespace ostrel {

class RecordingCanvasWindow : public CanvasWindow {
public:
    void open(const QRect& f, unsigned b) override;
    void close() override { opened = false; }
    void redraw(const QRect& dirty) override { lastDirty = dirty; }
    void flush() override { ++flushCount; }
    bool cutsToDrawnArea() const override { return hardEdged; }
    void setDrawnArea(const QRegion& area) override { drawn = area; }

    // The whole window as paint draws it now, on a transparent background.
    QImage render() const;

    QRect frame;
    unsigned below = 0;
    bool opened = false;
    int openCount = 0;
    int flushCount = 0;
    QRect lastDirty;
    bool hardEdged = false;
    QRegion drawn;
};

}  // namespace ostrel
