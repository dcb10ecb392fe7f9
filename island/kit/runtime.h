// The inside of a Stage: the element tree and the passes that update, lay out, animate and paint it.
#pragma once

#include <functional>
#include <memory>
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
    int creating = 0;      // depth of subtree creation
    std::vector<Transaction> deferred;
    std::vector<std::function<void()>> hooks;
    std::vector<Element*> everyFrame;
    QSizeF laidOut;
    QRectF dirty;
    int updaterId = 0;
    std::unique_ptr<Input> input;

    void update(const Transaction& t);
    void layout();
    bool frame() override;
    void needsPaint();
    // Adds a stage area to repaint (with room for effects that reach outside frames).
    void addDirty(const QRectF& r);
    void startFrames();
    // An element is going away: drop every reference to it.
    void forget(Element* e);
    void runHooks();
    void rebuild(Element& e, const Transaction& t);
    double clock();
};

// reconcile.cpp
void reconcile(Element& e, const View& v, const Ctx& ctx);
void reconcileSlot(Element& parent, size_t slot, const View& v, const Ctx& ctx);
Element* activeChild(Element& e, size_t slot = 0);
void sweep(Element& e);
void finishAll(Element& e);
bool anyAnimating(Element& e, double now);

// layout.cpp
QSizeF sizeThatFits(Element& e, Proposal p);
void place(Element& e, const QRectF& r);
double firstBaseline(Element& e, QSizeF size);

// paint.cpp
void paintTree(Element& e, QPainter& p, double deviceScale);
QRectF visualBounds(Element& e);

// text_field.cpp
void paintTextField(Element& e, QPainter& p);

}  // namespace kit
