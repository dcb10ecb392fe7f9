// The morph between the host window and the notch: the host's snapshot folding into the notch, and a
// shape pouring out of the notch to where the host window will appear. Drawn on a click-through canvas
// over the panel's screen, just under the panel. Rectangles are global, bottom-left coordinates.
#pragma once

#include <QImage>
#include <QRectF>
#include <functional>
#include <memory>

#include "island/panel/morph_layer.h"
#include "island/platform/canvas_window.h"

namespace ostrel {

namespace Morph {

// Puts the snapshot on the canvas at rect. Nothing happens while the panel has no screen.
void show(const QImage& image, const QRectF& rect);
// Folds the snapshot into the notch and runs then once it is over (at once when there is nothing to fold).
void fold(std::function<void()> then);
// Pours a shape from the notch to rect and fades it 1.6 s later. Nothing happens while the panel has no
// screen.
void pour(const QRectF& rect);
// Fades whatever shape is current and closes the canvas, unless a newer shape began meanwhile.
void fadeOut();

// The window to draw on, for start-up and tests; without one, the X11 canvas is made on first need.
// Drops whatever was drawn.
void useCanvasWindow(std::unique_ptr<CanvasWindow> window);
// What tests look at: the layer being animated, and the canvas's root layer (null while closed).
const Layer* shape();
const Layer* root();

}  // namespace Morph

}  // namespace ostrel
