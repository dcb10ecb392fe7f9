// The island's own window: over the top of the screen, on every desktop, never taking focus unless asked.
#pragma once

#include <QImage>
#include <QRect>
#include <memory>

class QWidget;

namespace ostrel {

class PanelWindow {
public:
    virtual ~PanelWindow() = default;
    // Global frame in Qt's top-left coordinates, points.
    virtual void place(const QRect& frame) = 0;
    // Brings the window to the front without taking the keyboard.
    virtual void orderFront() = 0;
    // The whole window lets the pointer through to what is below it.
    virtual void setClickThrough(bool through) = 0;
    // Takes the keyboard, remembering who had it; giveBackKeys hands it back to exactly them.
    virtual void takeKeys() = 0;
    virtual void giveBackKeys() = 0;
    // Without a compositor the transparent rest of the window would show as black: then the window
    // is cut to what its picture (device pixels, alpha) draws.
    virtual bool cutsToPicture() const = 0;
    virtual void cutTo(const QImage& picture) = 0;
    // The native window id, 0 when there is none.
    virtual unsigned windowId() const = 0;
};

// An override-redirect ARGB window holding content; without X11 the content is only shown by Qt.
std::unique_ptr<PanelWindow> makePanelWindow(QWidget* content);

}  // namespace ostrel
