// The fold and pour animations on the canvas's layer tree, stepped by the kit's frame clock.
#include "island/panel/morph.h"

#include <QPainter>
#include <algorithm>

#include "island/core/time_source.h"
#include "island/model/island.h"
#include "island/panel/morph_paint.h"
#include "island/panel/panel.h"

namespace ostrel {

namespace {

// Animates a snapshot folding into the notch and a shape pouring out of it, on a canvas over the
// panel's screen. show() puts up the snapshot that fold() later shrinks and removes; pour()
// replaces the current shape and schedules fadeOut(), which closes the canvas if no newer shape
// has come. The animated steps set the final layer values, add animations that cover them for a
// while, and ask the frame clock for frames. They share shape_, the current shape, and root_,
// which exists only while the canvas is open.
constexpr double kFold = 0.68, kFade = 0.32, kPourHold = 1.6;

double now() {
    return timeSource().monotonic();
}

QPointF sizeOf(const QRectF& r) {
    return {r.width(), r.height()};
}
QPointF halfSizeOf(const QRectF& r) {
    return {r.width() / 2, r.height() / 2};
}

}  // namespace

Morph::Morph(Panel& panel, const Island& model, std::unique_ptr<CanvasWindow> window)
    : panel_(panel), model_(model), window_(std::move(window)), self_(std::make_shared<Morph*>(this)) {
    if (window_) window_->paint = [this](QPainter& p) { paint(p); };
}

// Completions let go of here run later on the main queue, when self_ is gone and weak() no longer
// locks. A fold's callback then skips the morph but still runs its continuation.
Morph::~Morph() {
    kit::frameClock::forget(this);
    if (root_) root_->removeFromSuperlayer();  // stops every animation of the tree
    shape_.reset();
    closeCanvas();
}

// The frame of the panel's screen, when the panel has one.
std::optional<QRectF> Morph::screenFrame() const {
    if (!panel_.screen()) return std::nullopt;
    return panel_.screenFrame();
}

// The notch, or the pill-sized area of a screen without one, centred on the top edge; canvas points.
QRectF Morph::notchRect(const QRectF& f) const {
    return {f.width() / 2 - model_.notchW / 2, f.height() - model_.notchH, model_.notchW, model_.notchH};
}

void Morph::paint(QPainter& p) {
    if (root_) paintLayers(p, *root_, now(), height_);
}

void Morph::redraw() {
    // An open canvas guarantees both root_ and window_, which are used unchecked below.
    if (!open_) return;
    double t = now();
    QRectF bounds = paintedBounds(*root_, t, height_);
    // The previous bounds are included so that what a moving or removed layer leaves behind is
    // cleared too.
    window_->redraw((bounds | lastBounds_).toAlignedRect());
    lastBounds_ = bounds;
    if (window_->cutsToDrawnArea()) window_->setDrawnArea(drawnArea(*root_, t, height_));
}

bool Morph::frame() {
    // Ending animations let go of their completions here; those run later on the main queue.
    bool moving = root_ && root_->advance(now());
    // Redrawn even when nothing moves any more, so that the last frame shows the final layer
    // values.
    redraw();
    return moving;
}

// The canvas's root layer, opened over the panel's screen on first need.
Layer* Morph::canvas(const QRectF& f) {
    if (open_) return root_.get();
    if (!window_) {
        window_ = makeCanvasWindow();
        window_->paint = [this](QPainter& p) { paint(p); };
    }
    root_ = std::make_shared<Layer>();
    root_->setFrame({0, 0, f.width(), f.height()});
    height_ = f.height();
    lastBounds_ = {};
    window_->open(panel_.screen()->frame.toAlignedRect(), panel_.window().windowId());
    open_ = true;
    return root_.get();
}

void Morph::closeCanvas() {
    // Harmless when already closed, so the destructor can call it in any state. The window object
    // is kept and opened again by the next canvas().
    if (!open_) return;
    window_->close();
    open_ = false;
    root_.reset();
    kit::frameClock::forget(this);
}

void Morph::show(const QImage& image, const QRectF& rect) {
    std::optional<QRectF> f = screenFrame();
    if (!f) return;
    Layer* root = canvas(*f);
    // From global to canvas coordinates: on a screen whose left edge is at 1512, a rectangle at x
    // 1600 lands at 88.
    QRectF r = rect.translated(-f->topLeft());

    auto picture = std::make_shared<Layer>();
    picture->setFrame(r);
    picture->cornerRadius = 12;
    picture->masksToBounds = true;
    picture->contents = image;

    // A clear black sheet over the snapshot, which fold() turns opaque. fold() finds it by
    // position, as the first sublayer of the container's first sublayer, so this nesting must
    // stay.
    auto ink = std::make_shared<Layer>();
    ink->name = QStringLiteral("ink");
    ink->setFrame({0, 0, r.width(), r.height()});
    ink->background = Qt::black;
    ink->opacity = 0;
    picture->addSublayer(ink);

    // The picture clips to its bounds, which would cut off its own shadow, so the shadow sits on
    // an outer layer.
    auto container = std::make_shared<Layer>();
    container->setFrame(picture->frame());
    container->shadowColor = Qt::black;
    container->shadowOpacity = 0.45;
    container->shadowRadius = 30;
    container->shadowOffset = {0, -12};
    picture->setFrame({0, 0, r.width(), r.height()});
    container->addSublayer(picture);
    root->addSublayer(container);
    shape_ = container;

    redraw();
    window_->flush();
}

void Morph::fold(std::function<void()> then) {
    if (!then) then = [] {};
    std::shared_ptr<Layer> container = shape_;
    // A poured shape has no sublayers, so it is left as it is and then runs at once.
    if (!container || container->sublayers().empty() || container->sublayers().front()->sublayers().empty()) {
        then();
        return;
    }
    std::optional<QRectF> f = screenFrame();
    if (!f) {  // the screen went away: there is no notch to fold into
        container->removeFromSuperlayer();
        shape_.reset();
        redraw();
        then();
        return;
    }
    Layer& picture = *container->sublayers().front();
    Layer& ink = *picture.sublayers().front();

    QRectF from = container->frame(), to = notchRect(*f);
    // A slight swell before the shrink, 1.5 percent larger and centred on the same x: (100, 332,
    // 800, 600) becomes (94, 338, 812, 609).
    QRectF swell(from.x() - 0.0075 * from.width(), from.y() + 6, 1.015 * from.width(), 1.015 * from.height());
    kit::Animation curve = kit::Animation::timingCurve(0.6, 0, 0.2, 1, kFold);

    // One completion is shared by every animation of the fold, so the callback runs once, after
    // the last of them has ended or been removed.
    auto done = std::make_shared<kit::Completion>();
    // Held weakly because the layer's own animations hold the callback; a strong pointer would
    // make a cycle while they run.
    std::weak_ptr<Layer> folded = container;
    done->callback = [self = weak(), folded, then = std::move(then)] {
        if (auto morph = self.lock()) {
            Morph& m = **morph;
            if (auto layer = folded.lock()) {
                layer->removeFromSuperlayer();
                // A newer snapshot may be current by now; it stays.
                if (m.shape_ == layer) m.shape_.reset();
            }
            m.redraw();
        }
        // Outside the check on purpose: the caller's continuation runs even if the morph is gone.
        then();
    };

    // The swell takes 0.16 of 0.68 s, about 0.11 s, and the shrink the rest.
    const std::vector<double> keyTimes{0, 0.16, 1};
    const std::vector<kit::Animation> segments{kit::Animation::easeOut(kFold), curve};
    auto keyframes = [&](LayerProperty p, std::vector<QPointF> values) {
        LayerAnimation a = LayerAnimation::keyframes(p, std::move(values), keyTimes, segments, kFold);
        a.completion = done;
        return a;
    };
    const QRectF finalBounds(0, 0, to.width(), to.height());
    double t = now();

    container->addAnimation(
        "p", keyframes(LayerProperty::position, {from.center(), swell.center(), to.center()}), t);
    container->addAnimation("s", keyframes(LayerProperty::size, {sizeOf(from), sizeOf(swell), sizeOf(to)}),
                            t);
    // The model value goes straight to the end. The animations cover it while they run, and
    // nothing jumps back when they stop.
    container->setFrame(to);

    // Sublayers don't follow their container's size, so both run the same sizes, centred at half
    // of each: 800 by 600 is centred at (400, 300).
    for (Layer* layer : {&picture, &ink}) {
        layer->setFrame(finalBounds);
        layer->addAnimation("s", keyframes(LayerProperty::size, {sizeOf(from), sizeOf(swell), sizeOf(to)}),
                            t);
        layer->addAnimation(
            "p", keyframes(LayerProperty::position, {halfSizeOf(from), halfSizeOf(swell), halfSizeOf(to)}),
            t);
    }
    picture.animateTo(LayerProperty::cornerRadius, std::min(10.0, to.height() / 2), kFold, curve, done, t);

    // The curve starts slowly, so the picture stays visible early on and is black by the time it
    // reaches the notch.
    LayerAnimation darken = LayerAnimation::basic(
        LayerProperty::opacity, {0, 0}, {1, 0}, kit::Animation::timingCurve(0.7, 0, 0.9, 0.6, kFold), kFold);
    darken.completion = done;
    ink.addAnimation("o", std::move(darken), t);
    ink.opacity = 1;

    container->animateTo(LayerProperty::shadowOpacity, 0, kFold, curve, done, t);
    done.reset();  // the animations hold it from here
    kit::frameClock::request(this);
    redraw();
}

void Morph::pour(const QRectF& rect) {
    std::optional<QRectF> f = screenFrame();
    if (!f) return;
    Layer* root = canvas(*f);
    // Removing the old shape also drops its animations, so an unfinished fold's completion is let
    // go of and its continuation runs early.
    if (shape_) shape_->removeFromSuperlayer();

    QRectF from = notchRect(*f), to = rect.translated(-f->topLeft());
    auto shape = std::make_shared<Layer>();
    shape->background = Qt::black;
    shape->cornerRadius = 12;
    shape->borderWidth = 1;
    shape->borderColor = QColor::fromRgbF(0.506f, 0.549f, 0.973f, 0.55f);
    shape->shadowColor = QColor::fromRgbF(0.369f, 0.918f, 0.831f, 1);
    shape->shadowRadius = 28;
    shape->shadowOpacity = 0.35;
    shape->shadowOffset = {0, 0};
    shape->setFrame(to);
    root->addSublayer(shape);
    shape_ = shape;

    kit::Animation spring = kit::Animation::interpolatingSpring(1, 210, 22, 0);
    double t = now();
    shape->addAnimation("s", LayerAnimation::spring(LayerProperty::size, sizeOf(from), sizeOf(to), spring),
                        t);
    shape->addAnimation(
        "p", LayerAnimation::spring(LayerProperty::position, from.center(), to.center(), spring), t);
    shape->addAnimation(
        "c",
        LayerAnimation::basic(LayerProperty::cornerRadius, {std::min(10.0, from.height() / 2), 0}, {12, 0},
                              kit::Animation::linear(0.4), 0.4),
        t);
    kit::frameClock::request(this);
    redraw();
    // The hold counts from the start of the pour, not from when the spring settles.
    timeSource().after(kPourHold, [self = weak()] {
        if (auto morph = self.lock()) (*morph)->fadeOut();
    });
}

void Morph::fadeOut() {
    if (!shape_) return;
    // shape_ is emptied before the fade so that the callback can tell whether a newer shape has
    // begun; the root layer still holds the fading one.
    std::shared_ptr<Layer> fading = std::move(shape_);
    shape_.reset();

    auto done = std::make_shared<kit::Completion>();
    std::weak_ptr<Layer> gone = fading;
    done->callback = [self = weak(), gone] {
        auto morph = self.lock();
        if (!morph) return;
        Morph& m = **morph;
        if (auto layer = gone.lock()) layer->removeFromSuperlayer();
        // Closing drops the whole tree, so with a newer shape on the canvas only the faded layer
        // goes.
        if (!m.shape_)
            m.closeCanvas();
        else
            m.redraw();
    };
    fading->animateTo(LayerProperty::opacity, 0, kFade, kit::Animation::linear(kFade), std::move(done),
                      now());
    kit::frameClock::request(this);
    redraw();
}

}  // namespace ostrel
