// The morph between the host window and the notch: the host's snapshot folding into the notch, and a
// shape pouring out of the notch to where the host window will appear. Drawn on a click-through canvas
// over the panel's screen, just under the panel. Rectangles are global, bottom-left coordinates.
#pragma once

#include <QImage>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

#include "island/kit/frame_clock.h"
#include "island/panel/morph_layer.h"
#include "island/platform/canvas_window.h"

namespace ostrel {

class Island;
class Panel;

// Its layers move with the kit's frame clock.
class Morph : public kit::FrameClient {
public:
    // Without a window, the X11 canvas is made on first need.
    Morph(Panel& panel, const Island& model, std::unique_ptr<CanvasWindow> window = nullptr);
    ~Morph() override;
    Morph(const Morph&) = delete;
    Morph& operator=(const Morph&) = delete;

    // Puts the snapshot on the canvas at rect. Nothing happens while the panel has no screen.
    void show(const QImage& image, const QRectF& rect);
    // Folds the snapshot into the notch and runs then once it is over (at once when there is nothing to
    // fold).
    void fold(std::function<void()> then);
    // Pours a shape from the notch to rect and fades it 1.6 s later. Nothing happens while the panel has
    // no screen.
    void pour(const QRectF& rect);
    // Fades whatever shape is current and closes the canvas, unless a newer shape began meanwhile.
    void fadeOut();

    // What tests look at: the layer being animated, and the canvas's root layer (null while closed).
    const Layer* shape() const { return shape_.get(); }
    const Layer* root() const { return root_.get(); }

private:
    bool frame() override;
    std::optional<QRectF> screenFrame() const;
    QRectF notchRect(const QRectF& screen) const;
    void paint(QPainter& p);
    void redraw();
    Layer* canvas(const QRectF& screen);
    void closeCanvas();
    // Work that runs later holds the morph through this, and does nothing once it is gone.
    std::weak_ptr<Morph*> weak() const { return self_; }

    Panel& panel_;
    const Island& model_;
    std::unique_ptr<CanvasWindow> window_;
    bool open_ = false;
    std::shared_ptr<Layer> root_;  // while open, sized to the screen the canvas was opened on
    std::shared_ptr<Layer> shape_;
    double height_ = 0;
    QRectF lastBounds_;
    std::shared_ptr<Morph*> self_;
};

}  // namespace ostrel
