// The fold and pour animations on the canvas's layer tree, ticked on the shared time source.
#include "island/panel/morph.h"

#include <QPainter>
#include <algorithm>
#include <optional>

#include "island/core/time_source.h"
#include "island/kit/frame_clock.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/panel/morph_paint.h"
#include "island/panel/panel.h"

namespace ostrel {

namespace Morph {
namespace {

struct State {
    std::unique_ptr<CanvasWindow> window;
    bool open = false;
    std::shared_ptr<Layer> root;  // while open, sized to the screen the canvas was opened on
    std::shared_ptr<Layer> shape;
    double height = 0;
    QRectF lastBounds;
    TimerHandle ticker;
    TimeSource* tickerSource = nullptr;
};

State& state() {
    static State* s = new State;  // lives as long as the process, like the panel
    return *s;
}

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

// The frame of the panel's screen, when the panel has one.
std::optional<QRectF> screenFrame() {
    if (!Panel::shared || !Panel::shared->screen()) return std::nullopt;
    return Panel::shared->screenFrame();
}

// The notch, or the pill-sized area of a screen without one, centred on the top edge; canvas points.
QRectF notchRect(const QRectF& f) {
    const Island& m = model();
    return {f.width() / 2 - m.notchW / 2, f.height() - m.notchH, m.notchW, m.notchH};
}

void paint(QPainter& p) {
    State& s = state();
    if (s.root) paintLayers(p, *s.root, now(), s.height);
}

void redraw() {
    State& s = state();
    if (!s.open) return;
    double t = now();
    QRectF bounds = paintedBounds(*s.root, t, s.height);
    s.window->redraw((bounds | s.lastBounds).toAlignedRect());
    s.lastBounds = bounds;
    if (s.window->cutsToDrawnArea()) s.window->setDrawnArea(drawnArea(*s.root, t, s.height));
}

void tick() {
    State& s = state();
    // Ending animations let go of their completions here; those run later on the main queue.
    bool moving = s.root && s.root->advance(now());
    redraw();
    if (!moving) s.ticker.cancel();
}

void startTicking() {
    State& s = state();
    // A test may have swapped the time source since the ticker started.
    if (s.ticker.active() && s.tickerSource == &timeSource()) return;
    s.ticker.cancel();
    s.tickerSource = &timeSource();
    s.ticker = timeSource().every(kit::frameClock::interval, tick);
}

void adopt(std::unique_ptr<CanvasWindow> window) {
    State& s = state();
    s.window = std::move(window);
    s.window->paint = paint;
}

// The canvas's root layer, opened over the panel's screen on first need.
Layer* canvas(const QRectF& f) {
    State& s = state();
    if (s.open) return s.root.get();
    if (!s.window) adopt(makeCanvasWindow());
    s.root = std::make_shared<Layer>();
    s.root->setFrame({0, 0, f.width(), f.height()});
    s.height = f.height();
    s.lastBounds = {};
    s.window->open(Panel::shared->screen()->frame.toAlignedRect(), Panel::shared->window().windowId());
    s.open = true;
    return s.root.get();
}

void closeCanvas() {
    State& s = state();
    if (!s.open) return;
    s.window->close();
    s.open = false;
    s.root.reset();
    s.ticker.cancel();
}

}  // namespace

void show(const QImage& image, const QRectF& rect) {
    std::optional<QRectF> f = screenFrame();
    if (!f) return;
    Layer* root = canvas(*f);
    QRectF r = rect.translated(-f->topLeft());

    auto picture = std::make_shared<Layer>();
    picture->setFrame(r);
    picture->cornerRadius = 12;
    picture->masksToBounds = true;
    picture->contents = image;

    auto ink = std::make_shared<Layer>();
    ink->name = QStringLiteral("ink");
    ink->setFrame({0, 0, r.width(), r.height()});
    ink->background = Qt::black;
    ink->opacity = 0;
    picture->addSublayer(ink);

    auto container = std::make_shared<Layer>();
    container->setFrame(picture->frame());
    container->shadowColor = Qt::black;
    container->shadowOpacity = 0.45;
    container->shadowRadius = 30;
    container->shadowOffset = {0, -12};
    picture->setFrame({0, 0, r.width(), r.height()});
    container->addSublayer(picture);
    root->addSublayer(container);
    state().shape = container;

    redraw();
    state().window->flush();
}

void fold(std::function<void()> then) {
    if (!then) then = [] {};
    State& s = state();
    std::shared_ptr<Layer> container = s.shape;
    if (!container || container->sublayers().empty() || container->sublayers().front()->sublayers().empty()) {
        then();
        return;
    }
    std::optional<QRectF> f = screenFrame();
    if (!f) {  // the screen went away: there is no notch to fold into
        container->removeFromSuperlayer();
        s.shape.reset();
        redraw();
        then();
        return;
    }
    Layer& picture = *container->sublayers().front();
    Layer& ink = *picture.sublayers().front();

    QRectF from = container->frame(), to = notchRect(*f);
    QRectF swell(from.x() - 0.0075 * from.width(), from.y() + 6, 1.015 * from.width(), 1.015 * from.height());
    kit::Animation curve = kit::Animation::timingCurve(0.6, 0, 0.2, 1, kFold);

    auto done = std::make_shared<kit::Completion>();
    std::weak_ptr<Layer> folded = container;
    done->callback = [folded, then = std::move(then)] {
        if (auto layer = folded.lock()) {
            layer->removeFromSuperlayer();
            // A newer snapshot may be current by now; it stays.
            if (state().shape == layer) state().shape.reset();
        }
        redraw();
        then();
    };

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
    container->setFrame(to);

    for (Layer* layer : {&picture, &ink}) {
        layer->setFrame(finalBounds);
        layer->addAnimation("s", keyframes(LayerProperty::size, {sizeOf(from), sizeOf(swell), sizeOf(to)}),
                            t);
        layer->addAnimation(
            "p", keyframes(LayerProperty::position, {halfSizeOf(from), halfSizeOf(swell), halfSizeOf(to)}),
            t);
    }
    picture.animateTo(LayerProperty::cornerRadius, std::min(10.0, to.height() / 2), kFold, curve, done, t);

    LayerAnimation darken = LayerAnimation::basic(
        LayerProperty::opacity, {0, 0}, {1, 0}, kit::Animation::timingCurve(0.7, 0, 0.9, 0.6, kFold), kFold);
    darken.completion = done;
    ink.addAnimation("o", std::move(darken), t);
    ink.opacity = 1;

    container->animateTo(LayerProperty::shadowOpacity, 0, kFold, curve, done, t);
    done.reset();  // the animations hold it from here
    startTicking();
    redraw();
}

void pour(const QRectF& rect) {
    std::optional<QRectF> f = screenFrame();
    if (!f) return;
    Layer* root = canvas(*f);
    State& s = state();
    if (s.shape) s.shape->removeFromSuperlayer();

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
    s.shape = shape;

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
    startTicking();
    redraw();
    timeSource().after(kPourHold, fadeOut);
}

void fadeOut() {
    State& s = state();
    if (!s.shape) return;
    std::shared_ptr<Layer> fading = std::move(s.shape);
    s.shape.reset();

    auto done = std::make_shared<kit::Completion>();
    std::weak_ptr<Layer> gone = fading;
    done->callback = [gone] {
        if (auto layer = gone.lock()) layer->removeFromSuperlayer();
        if (!state().shape)
            closeCanvas();
        else
            redraw();
    };
    fading->animateTo(LayerProperty::opacity, 0, kFade, kit::Animation::linear(kFade), std::move(done),
                      now());
    startTicking();
    redraw();
}

void useCanvasWindow(std::unique_ptr<CanvasWindow> window) {
    State& s = state();
    if (s.root) s.root->removeFromSuperlayer();  // stops every animation of the tree
    s.shape.reset();
    closeCanvas();
    s.root.reset();
    adopt(std::move(window));
}

const Layer* shape() {
    return state().shape.get();
}
const Layer* root() {
    return state().root.get();
}

}  // namespace Morph

}  // namespace ostrel
