// A transparent window over one screen, just under the island's panel, that the pointer passes through.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>

class QPainter;

namespace ostrel {

class CanvasWindow {
public:
    virtual ~CanvasWindow() = default;
    // Shows the window over frame (global, Qt's top-left coordinates, points), stacked just under the
    // window with the native id below (0: above everything).
    virtual void open(const QRect& frame, unsigned below) = 0;
    virtual void close() = 0;
    // Asks for the part that changed (window points) to be painted again through paint.
    virtual void redraw(const QRect& dirty) = 0;
    // Paints what is pending now and hands it to the display, before anything else happens.
    virtual void flush() = 0;
    // True when nothing blends the window with what is below, so it must be cut to what is drawn.
    virtual bool cutsToDrawnArea() const = 0;
    // What is drawn, in window points; only used when cutsToDrawnArea().
    virtual void setDrawnArea(const QRegion& area) = 0;

    // Draws the window's content in window points; the painter is clipped to the part being painted.
    std::function<void(QPainter&)> paint;
};

// An override-redirect ARGB window with an empty input shape; without X11 it is only shown by Qt.
std::unique_ptr<CanvasWindow> makeCanvasWindow();

}  // namespace ostrel
