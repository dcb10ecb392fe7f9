// The persistent element tree: one element per view identity, with its animated values and state.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <memory>
#include <optional>
#include <vector>

#include "island/core/time_source.h"
#include "island/kit/motion.h"
#include "island/kit/node.h"
#include "island/kit/text_layout.h"

namespace kit {

struct Runtime;

// The displaced-state values of an inserted or leaving element, animated to or from neutral.
struct TransitionState {
    enum Field { opacity, scale, offsetX, offsetY, moveX, moveY, blur, count };
    Motion motion[count];
    double target[count] = {1, 1, 0, 0, 0, 0, 0};
    UnitPoint anchor = UnitPoint::center;
    bool removing = false;

    // The displaced value shown at now: the running motion's, else where the field rests.
    double value(int field, double now) {
        return motion[field].active() ? motion[field].value(now) : target[field];
    }
};

// A numeric or cross-fading change of a text, drawn from the old text to the new one.
struct ContentChange {
    TextBlock old;
    Motion progress;
    ContentTransition kind = ContentTransition::identity;
    bool up = true;
    QString oldSymbol;  // replace
};

// A frame moving from where it was drawn to where layout put it, after a change of structure.
struct FrameMotion {
    Motion x, y, width, height;
    bool active() const { return x.active() || y.active() || width.active() || height.active(); }
};

// An effect's drawn layer (shadow, blur) in device pixels, reused while the subtree under it keeps
// its change stamp and the painter its transform.
struct LayerCache {
    QImage image;
    QRect area;    // in the image's pixels, `shrink` times smaller than the device's
    QRect device;  // the device pixels it covers
    QTransform transform;
    unsigned stamp = 0;
    int shrink = 1;
};

// The editing state of a text field.
struct FieldState {
    int cursor = 0;
    bool selectAll = false;
    bool focused = false;
    QString preedit;
};

struct Element;

// One child of a stack while the stack shares out its length.
struct StackItem {
    Element* e = nullptr;
    double min = 0, max = 0, prio = 0, main = 0, cross = 0;
    double offer = 0;  // the length proposed along the stack that gave main (unset: the ideal)
    bool spacer = false;
};

struct Element {
    explicit Element(Runtime* r) : rt(r) {}
    ~Element();

    Runtime* rt;
    Element* parent = nullptr;
    Element* scroller = nullptr;  // the nearest scroll view above, whose content space frames are in
    View view{std::shared_ptr<const Node>()};  // null until the first reconcile
    Kind kind = Kind::empty;
    std::vector<std::unique_ptr<Element>> children;

    // Animatable numbers: their targets and motions.
    std::vector<double> target;
    std::vector<Motion> motions;
    double p(size_t i);
    // Takes new targets, animating changes with t; returns whether any target changed.
    bool setParams(const std::vector<double>& values, const Transaction& t, bool fresh);

    // Change stamps (Runtime::stamp): when this element's own drawing or frame last changed, and when
    // anything at or below it did. Caches of a subtree hold while its stamp holds.
    unsigned changed = 0, subtreeChanged = 0;
    double z = 0;  // the zIndex this element is drawn with (from its chain of modifiers)
    bool reportsGeometry = false;  // a geometry, preference or truncation hook is at or below it

    std::shared_ptr<const Env> env;
    const Node& node() const { return *view.node(); }

    // Layout: the frame as drawn, in the content space of the nearest scroller above (else the stage's;
    // offsets included, stageOffset() maps it to the stage); where layout put it (they
    // differ while a change of structure animates); and proposal results of this pass.
    QRectF frame;
    QRectF laidOutFrame;
    bool placed = false;
    std::optional<QRectF> matchFrom;  // a matched view's first frame: where its predecessor was drawn
    std::unique_ptr<FrameMotion> geometry;
    struct CacheEntry {
        double w = unset, h = unset;
        QSizeF size;
        unsigned pass = 0;
    };
    CacheEntry cache[4];
    int cacheNext = 0;
    // Layout scratch kept between passes so that steady frames allocate nothing.
    std::vector<Element*> flat;
    unsigned flatPass = 0;
    std::vector<StackItem> stackItems;
    std::vector<StackItem*> stackOrder;

    // Insertion and removal.
    std::unique_ptr<TransitionState> transition;
    bool leaving = false;

    // Built-on-demand content and watched values.
    std::unique_ptr<StateCells> cells;
    ostrel::TimerHandle timer;
    double timelineDate = 0;
    TimelineKind timelineKind = TimelineKind::paused;  // the schedule running now
    double timelineInterval = 0;
    AnyValue lastValue;
    bool hasLastValue = false;
    bool pressed = false;
    bool hovered = false;
    bool memoStale = false;  // a memo whose part holds state that was written since its last build
    double scrollOffset = 0;  // along the scroller's axis
    double contentLength = 0;
    double lastPreference = unset;
    int lastTruncation = -1;
    QSizeF geometrySize{-1, -1};
    QRectF lastGeometry;
    bool hasGeometry = false;

    std::unique_ptr<TextBlock> text;
    std::unique_ptr<ContentChange> change;
    std::unique_ptr<Motion> effectPhase;  // a running bounce
    std::unique_ptr<FieldState> field;
    std::unique_ptr<LayerCache> layerCache;
    QImage layer;  // offscreen drawing for effects, reused while its size holds
    QImage maskLayer;
    QImage transitionLayer;
    // Painting: the visual bounds kept for the subtree stamp they were made at, and the drawing order.
    QRectF bounds;
    unsigned boundsKey = 0;
    std::vector<Element*> order;
};

// How a scroller moves its content (its content space to its own space).
QPointF scrollShift(const Element& scroller);
// Adds to a frame of e to bring it to the stage's space: the shifts of the scrollers above e.
QPointF stageOffset(const Element& e);

// Single-child chains: the first element of the given kind at or below e through modifiers.
Element* findInChain(Element* e, Kind kind);

}  // namespace kit
