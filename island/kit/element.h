// The persistent element tree: one element per view identity, with its animated values and state.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <memory>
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

// A drawn drop shadow, reused while nothing under it changes.
struct ShadowCache {
    QImage image;
    QPoint at;
    QTransform transform;
    QRectF frame;
    unsigned updates = 0;
    double params[7] = {};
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
};

struct Element {
    explicit Element(Runtime* r) : rt(r) {}
    ~Element();

    Runtime* rt;
    Element* parent = nullptr;
    View view{std::shared_ptr<const Node>()};  // null until the first reconcile
    Kind kind = Kind::empty;
    std::vector<std::unique_ptr<Element>> children;

    // Animatable numbers: their targets and motions.
    std::vector<double> target;
    std::vector<Motion> motions;
    double p(size_t i);
    void setParams(const std::vector<double>& values, const Transaction& t, bool fresh);

    std::shared_ptr<const Env> env;
    const Node& node() const { return *view.node(); }

    // Layout: the frame in the root's space (offsets included), and proposal results of this pass.
    QRectF frame;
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
    AnyValue lastValue;
    bool hasLastValue = false;
    bool pressed = false;
    bool hovered = false;
    double scrollOffset = 0;
    double contentHeight = 0;
    double lastPreference = unset;
    int lastTruncation = -1;
    QSizeF geometrySize{-1, -1};
    QRectF lastGeometry;
    bool hasGeometry = false;

    std::unique_ptr<TextBlock> text;
    std::unique_ptr<ContentChange> change;
    std::unique_ptr<Motion> effectPhase;  // a running bounce
    std::unique_ptr<FieldState> field;
    std::unique_ptr<ShadowCache> shadow;
    QImage layer;  // offscreen drawing for effects, reused while its size holds
    QImage transitionLayer;
};

// Single-child chains: the first element of the given kind at or below e through modifiers.
Element* findInChain(Element* e, Kind kind);

}  // namespace kit
