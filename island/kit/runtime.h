// The inside of a Stage: the element tree and the passes that update, lay out, animate and paint it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "island/kit/element.h"
#include "island/kit/frame_clock.h"
#include "island/kit/stage.h"

namespace kit {

// What flows down while a new view value is matched with the elements.
struct Ctx {
    Transaction t;
    std::vector<Transaction> outer;  // transactions saved by scoped animations
    std::shared_ptr<const Env> env;
};

struct Input;

struct Runtime : FrameClient {
    explicit Runtime(Stage* s);
    ~Runtime();

    Stage* stage;
    std::function<View()> body;
    QSizeF proposal{unset, unset};
    QPointF origin;
    std::unique_ptr<Element> root;
    double now = 0;
    bool settling = false;
    unsigned pass = 1;
    bool updating = false;
    unsigned updates = 0;  // counts changes of view values, sizes and scroll offsets
    unsigned stamp = 1;    // the change stamp of the pass in progress
    int creating = 0;      // depth of subtree creation
    std::vector<Transaction> deferred;
    std::vector<std::function<void()>> hooks;
    std::vector<Element*> everyFrame;
    QSizeF laidOut;
    QRectF dirty;
    int listenerId = 0;
    std::unique_ptr<Input> input;
    // Writes the tree has not taken yet, all under one transaction, and when the first one came;
    // pendingChanges is false while every one of them stored the value already held.
    std::optional<Transaction> pending;
    double pendingSince = 0;
    bool pendingChanges = false;
    bool layoutPending = false;
    // The animation that frames moved by changes of structure take in the next layout (the last
    // animated change of structure or content since the last layout), and the one running now.
    std::optional<Transaction> geometryAnimation;
    const Transaction* layoutAnimation = nullptr;
    // Matched geometry within one update: views that went (with where they were drawn, in stage
    // points), those of them still leaving, and those that came.
    std::vector<std::pair<AnyValue, QRectF>> matchedGone;
    std::vector<Element*> matchedLeaving, matchedNew;
    bool flushPosted = false;
    std::shared_ptr<int> alive = std::make_shared<int>(0);  // posted work checks it

    // Rebuilds the tree from the body with t; motions start at `since` (now when unset).
    void update(const Transaction& t, double since = -1);
    // A published write under t is about to happen; changes false when it stores an equal value.
    void beforeWrite(const Transaction& t, bool changes);
    void takePending();
    // Takes pending writes and lays out, until nothing flows back (a few rounds at most).
    void flush();
    void scheduleFlush();
    void layout();
    // One layout with what follows it: hooks, repaint, frames.
    void layoutPass();
    // One frame-clock tick: returns whether anything still moves.
    bool frame() override;
    // Asks the host to paint what is dirty.
    void needsPaint();
    // e draws differently outside any update (focus, caret, selection): repaints its area.
    void repaint(Element& e);
    // Expires when the stage goes: callers of outside code check it before touching the stage again.
    std::weak_ptr<int> token() const { return alive; }
    // Gives a text field the keyboard or takes it away as its focus binding asks.
    void applyFocusRequests();
    // Runs the geometry, preference and truncation hooks at and below from.
    void reportGeometry(Element& from);
    // Hover follows views that layout moved under a still pointer.
    void updateHover();
    // The view whose tooltip the pointer asks for now (none: nullptr): hides the shown one, and shows
    // the new one after a moment of rest.
    void setTooltipOwner(Element* owner);
    // Adds a stage area to repaint (with room for effects that reach outside frames).
    void addDirty(const QRectF& r);
    // The same for an area in the space of e's frame.
    void addDirty(const Element& e, const QRectF& r) { addDirty(r.translated(stageOffset(e))); }
    void startFrames();
    // e drew or sat differently in this pass: stamps it and the subtrees holding it.
    void touch(Element& e);
    // e was matched again on its own (a rebuilt body, a geometry reader): its ancestors learn whether
    // geometry hooks sit below them now.
    void subtreeRebuilt(Element& e);
    // An element is going away: drop every reference to it.
    void forget(Element* e);
    // Lets each new matched view start where the one with its id went, which then goes at once.
    void pairMatched();
    // Runs the queued hooks; false when one of them removed the stage.
    bool runHooks();
    void rebuild(Element& e, const Transaction& t);
    double clock();
};

// reconcile.cpp
void reconcile(Element& e, const View& v, const Ctx& ctx);
void reconcileSlot(Element& parent, size_t slot, const View& v, const Ctx& ctx);
Element* activeChild(Element& e, size_t slot = 0);
// Whether c is a leaving view whose motions have all ended by now.
bool leftAt(Element& c, double now);
void finishAll(Element& e);
// Whether e's own motions run at now (dropping the ended ones); anyAnimating asks it of the subtree.
bool animatingItself(Element& e, double now);
bool anyAnimating(Element& e, double now);

// layout.cpp
QSizeF sizeThatFits(Element& e, Proposal p);
// Places e at r; p is the proposal that measured it, and its children are placed with the offers
// that measured them.
void place(Element& e, const QRectF& r, Proposal p);
// The first text baseline from e's top, for the proposal p that gave it size.
double firstBaseline(Element& e, Proposal p, QSizeF size);

// draw_order.cpp
double zIndexOf(Element* e);
// e's children in drawing order, into out (reused between frames).
void backToFront(Element& e, std::vector<Element*>& out);
std::vector<Element*> frontToBack(Element& e);

// paint.cpp
void paintTree(Element& e, QPainter& p, double deviceScale);
QRectF visualBounds(Element& e);

// text_field.cpp
void paintTextField(Element& e, QPainter& p);

}  // namespace kit
