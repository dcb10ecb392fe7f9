// Hit testing and the gestures: tap, drag with prediction, buttons, hover, menus, scroll, drops.
#include "island/kit/input.h"

#include <QMimeData>
#include <algorithm>
#include <cmath>

#include "island/kit/runtime.h"

namespace kit {
namespace {

// Turns pointer, wheel and file-drag positions into calls on the views' handlers. hitChain gives
// the elements under a point, deepest first; pointerDown makes recognizers of them, pointerMove
// begins or fails these, and pointerUp gathers what fires. Hover, tooltips, the wheel and drops
// use the same chain. What lasts between events sits in Input as plain element pointers, which
// Input::forget clears for one element. Handlers may rebuild the tree, so they are mostly copied
// first and called after the state is settled.
constexpr double kTapSlop = 10;
constexpr double kVelocityWindow = 0.08;  // seconds of motion that set the release velocity
constexpr double kPredictAhead = 0.5;     // seconds the predicted end looks ahead
constexpr double kDoubleTapGap = 0.3;
constexpr double kTooltipDelay = 0.6;  // seconds the pointer rests before a tooltip shows

double transitionValue(Element& e, int f) {
    return e.transition->value(f, e.rt->now);
}

// Maps a point from the space e is drawn in to e's layout space.
QPointF undoTransforms(Element& e, QPointF pt) {
    // The displacement comes off before the scale. With a frame from 0 to 100, a centre anchor,
    // offset 10 and scale 0.5, a point at 35 becomes 25, then 50 + (25 - 50) / 0.5 = 0, the left
    // edge. moveX and moveY count in whole frame widths and heights.
    if (e.transition) {
        pt -= QPointF(transitionValue(e, TransitionState::offsetX) +
                          transitionValue(e, TransitionState::moveX) * e.frame.width(),
                      transitionValue(e, TransitionState::offsetY) +
                          transitionValue(e, TransitionState::moveY) * e.frame.height());
        const double s = transitionValue(e, TransitionState::scale);
        const UnitPoint u = e.transition->anchor;
        const QPointF a(e.frame.left() + u.x * e.frame.width(), e.frame.top() + u.y * e.frame.height());
        // At a scale of nearly zero the division would throw the point far away, so it is left
        // alone.
        if (s > 1e-6) pt = a + (pt - a) / s;
    }
    if (e.kind == Kind::scale || e.kind == Kind::rotation) {
        const UnitPoint u = e.node().as<AnchorData>().anchor;
        const QPointF a(e.frame.left() + u.x * e.frame.width(), e.frame.top() + u.y * e.frame.height());
        // Builds the transform about the anchor and maps the point through its inverse. The floor
        // of 1e-6 on the scales keeps the matrix invertible; a singular one would give back the
        // identity.
        QTransform t;
        t.translate(a.x(), a.y());
        if (e.kind == Kind::scale)
            t.scale(std::max(e.p(ScaleSlot::x), 1e-6), std::max(e.p(ScaleSlot::y), 1e-6));
        else
            t.rotate(e.p(RotationSlot::degrees));
        t.translate(-a.x(), -a.y());
        pt = t.inverted().map(pt);
    }
    return pt;
}

bool leafHit(Element& e, QPointF pt) {
    switch (e.kind) {
        case Kind::shape: {
            const auto& d = e.node().as<ShapeData>();
            const Paint& paint = d.paint.isForeground() ? e.env->foreground : d.paint;
            if (!paint.isGradient() && e.p(ShapeSlot::alpha) <= 0.001) return false;  // a clear fill takes no touches
            // In modes other than fill the whole frame counts, so the empty middle of an outline
            // is hit too.
            if (d.mode != ShapeMode::fill) return e.frame.contains(pt);
            return d.shape.path(e.frame).contains(pt);
        }
        case Kind::text:
        case Kind::symbol:
        case Kind::image:
        case Kind::textField:
            return e.frame.contains(pt);
        default:
            return false;
    }
}

// Appends e after the child that was hit, so the chain is one path from the deepest element out to
// the root. A false result leaves chain as it was, which lets the caller go on to the next child.
bool hit(Element& e, QPointF pt, std::vector<Element*>& chain) {
    if (e.leaving) return false;
    if (e.kind == Kind::hitTesting && !e.node().as<bool>()) return false;
    if (e.transition && transitionValue(e, TransitionState::opacity) <= 0.001) return false;
    if (e.kind == Kind::opacity && e.p(OpacitySlot::value) <= 0.001) return false;
    // The tests below compare with frames and shapes in layout space, so the transforms must be
    // undone first.
    pt = undoTransforms(e, pt);
    if (e.kind == Kind::clip && !e.node().as<Shape>().path(e.frame).contains(pt)) return false;
    if (e.kind == Kind::scroll) {
        // The scroller's own frame lies in the outer space, so it is tested before the point is
        // shifted for the children.
        if (!e.frame.contains(pt)) return false;
        pt -= scrollShift(e);  // into the content's space
    }
    if (e.kind == Kind::contentShape) {
        if (!e.node().as<Shape>().path(e.frame).contains(pt)) return false;
        // The shape alone decides the hit: e joins the chain even when no child lies under the
        // point.
        for (auto it = e.children.rbegin(); it != e.children.rend(); ++it)
            if (hit(**it, pt, chain)) break;
        chain.push_back(&e);
        return true;
    }
    if (leafHit(e, pt)) {
        chain.push_back(&e);
        return true;
    }
    // Front to back in drawing order: the highest zIndex first, then later children over earlier ones;
    // a background is drawn under its base.
    for (Element* c : frontToBack(e)) {
        // A quick cull with a pixel of margin. A child in transition skips it and goes to hit,
        // which undoes its displacement.
        if (!c->transition && !visualBounds(*c).adjusted(-1, -1, 1, 1).contains(pt)) continue;
        if (hit(*c, pt, chain)) {
            chain.push_back(&e);
            return true;
        }
    }
    // A scroller takes the pointer over the whole of its frame, between its rows too.
    if (e.kind == Kind::scroll) {
        chain.push_back(&e);
        return true;
    }
    return false;
}

// The coordinate space moves only the two locations: global adds the stage's origin, otherwise
// they count from the element's top left corner, scrolling included. The translation is the same
// in both.
DragValue dragValue(Input& in, Element& e, QPointF at, double now) {
    const auto& g = e.node().as<DragData>().gesture;
    const QPointF shift =
        g.space == CoordinateSpace::global ? e.rt->origin : -(e.frame.topLeft() + stageOffset(e));
    DragValue v;
    v.startLocation = in.start + shift;
    v.location = at + shift;
    v.translation = at - in.start;
    QPointF velocity;
    // Takes the oldest sample within the window and skips those made just now, which would divide
    // by almost zero. From x 10 at 0.95 s to x 30 at 1.00 s the velocity is 400 a second, so the
    // predicted end lies 200 further. With no such sample it stays zero.
    for (const auto& s : in.samples) {
        if (s.t >= now - kVelocityWindow - 1e-9 && now - s.t > 1e-6) {
            velocity = (at - s.at) / (now - s.t);
            break;
        }
    }
    v.predictedEndTranslation = v.translation + velocity * kPredictAhead;
    v.predictedEndLocation = v.startLocation + v.predictedEndTranslation;
    return v;
}

void setPressed(Element& e, bool pressed) {
    // Without a change there is no rebuild, so callers may release every button without checking
    // its state.
    if (e.pressed == pressed) return;
    e.pressed = pressed;
    e.rt->rebuild(e, Transaction{});
}

FieldState& fieldOf(Element& e) {
    if (!e.field) e.field = std::make_unique<FieldState>();
    return *e.field;
}

// Moves the keyboard to e (none: nullptr), telling both fields' focus bindings when they differ.
void setFocus(Runtime& rt, Element* e) {
    Input& in = *rt.input;
    if (in.focused == e) return;
    // A binding is told only when it disagrees, so a focus change that began with the binding's
    // own write is not echoed back to it.
    std::vector<std::function<void()>> tell;
    if (Element* old = in.focused) {
        fieldOf(*old).focused = false;
        fieldOf(*old).preedit.clear();
        rt.repaint(*old);
        if (const auto focus = old->node().as<TextFieldData>().options.focus; focus && focus.get())
            tell.push_back([focus] { focus.set(false); });
    }
    // Set before the bindings are told, so that a write that comes back here compares with the new
    // focus.
    in.focused = e;
    if (e) {
        FieldState& f = fieldOf(*e);
        f.focused = true;
        // The cursor starts at the end of the current text.
        f.cursor = static_cast<int>(e->node().as<TextFieldData>().text.get().size());
        rt.repaint(*e);
        if (const auto focus = e->node().as<TextFieldData>().options.focus; focus && !focus.get())
            tell.push_back([focus] { focus.set(true); });
    }
    // Last: a binding's write may rebuild the tree.
    for (auto& fn : tell) fn();
}

}  // namespace

void Runtime::applyFocusRequests() {
    std::vector<std::pair<Element*, bool>> requests;
    // Taken out before the loop, so that a request queued by a binding's write lands in the
    // emptied list and not in the one being walked.
    requests.swap(input->focusRequests);
    for (const auto& [e, wanted] : requests) {
        // Giving up focus counts only for the field that still has it. If B asks for focus and A
        // then gives it up, B keeps it.
        if (wanted)
            setFocus(*this, e);
        else if (input->focused == e)
            setFocus(*this, nullptr);
    }
}

void Input::forget(Element* e) {
    if (tooltipOwner == e) {
        tooltipOwner = nullptr;
        tooltipTimer.cancel();
    }
    std::erase_if(focusRequests, [e](const auto& r) { return r.first == e; });
    // Marked and left in place, because this may run from a handler that pointerMove calls while
    // it walks the same list.
    for (auto& r : recognizers)
        if (r.e == e) {
            r.e = nullptr;
            r.failed = true;
        }
    hovered.erase(std::remove(hovered.begin(), hovered.end(), e), hovered.end());
    if (focused == e) focused = nullptr;
    if (dropTarget == e) dropTarget = nullptr;
    if (lastTap == e) lastTap = nullptr;
    if (selecting == e) selecting = nullptr;
}

// Empty when nothing is hit; otherwise it ends with the root.
std::vector<Element*> hitChain(Element& root, QPointF at) {
    std::vector<Element*> chain;
    hit(root, at, chain);
    return chain;
}

void Stage::pointerDown(QPointF at, Qt::MouseButton button) {
    Runtime& rt = *rt_;
    rt.flush();
    if (!rt.root) return;
    // Set before the hit test, which reads the transitions' values at rt.now.
    rt.now = rt.clock();
    Input& in = *rt.input;
    const std::vector<Element*> chain = hitChain(*rt.root, at);
    if (button == Qt::RightButton) {
        // The deepest menu wins, and a right click starts no gesture even when there is none.
        for (Element* e : chain)
            if (e->kind == Kind::menu) {
                if (showMenu) showMenu(e->node().as<std::vector<MenuItem>>(), at + rt.origin);
                return;
            }
        return;
    }
    // Hides the tooltip for the press; updateHover returns early while the pointer is down, so
    // none comes back until release.
    rt.setTooltipOwner(nullptr);
    in.down = true;
    in.start = in.last = at;
    in.samples.clear();
    in.samples.push_back({rt.now, at});
    in.recognizers.clear();
    in.exclusiveWon = false;
    Element* field = nullptr;
    // The chain's order carries over to the recognizers, and pointerMove and pointerUp rely on it.
    // Drags around a text field are still registered.
    for (Element* e : chain) {
        switch (e->kind) {
            // A click on a text field is the field's: taps and buttons around it do not fire.
            case Kind::tap:
                if (!field) in.recognizers.push_back({e, Input::Recognizer::tap});
                break;
            case Kind::button:
                if (!field) in.recognizers.push_back({e, Input::Recognizer::button});
                break;
            case Kind::dragOut:
                in.recognizers.push_back({e, Input::Recognizer::dragOut});
                break;
            case Kind::drag:
                in.recognizers.push_back({e, Input::Recognizer::drag, e->node().as<DragData>().simultaneous});
                break;
            case Kind::textField:
                if (!field) field = e;
                break;
            default:
                break;
        }
    }
    // A press outside every text field passes nullptr and so takes the keyboard from the focused
    // one.
    setFocus(rt, field);
    in.selecting = nullptr;
    for (Element* e : chain)
        if (e->kind == Kind::text && e->env->selectable) {
            // The deepest selectable text takes the selection. Its anchor stays here while moves
            // carry the end along.
            in.selecting = e;
            in.selectionAnchor = in.selectionEnd = e->text->positionAt(at - e->frame.topLeft() - stageOffset(*e));
            rt.repaint(*e);
            break;
        }
    const auto alive = rt.token();
    // Run at once with no distance covered, so that a drag with a minimum distance of 0 begins on
    // the press. If it wins, it fails the buttons before the loop below would show them pressed.
    pointerMove(at);
    if (alive.expired()) return;
    for (auto& r : in.recognizers)
        if (r.e && r.type == Input::Recognizer::button && !r.failed) setPressed(*r.e, true);
}

void Stage::pointerMove(QPointF at) {
    Runtime& rt = *rt_;
    rt.flush();
    Input& in = *rt.input;
    if (!in.down) {
        hover(at);
        return;
    }
    rt.now = rt.clock();
    in.last = at;
    in.samples.push_back({rt.now, at});
    if (in.selecting) {
        in.selectionEnd = in.selecting->text->positionAt(at - in.selecting->frame.topLeft() - stageOffset(*in.selecting));
        rt.repaint(*in.selecting);
    }
    // Keeps at most one sample from before the window, and at least two in all. At 1.00, samples
    // from 0.90, 0.91, 0.95 and 1.00 lose only the first, as 0.95 is inside the 0.08 seconds.
    while (in.samples.size() > 2 && in.samples[1].t < rt.now - kVelocityWindow)
        in.samples.erase(in.samples.begin());
    const double dist = std::hypot(at.x() - in.start.x(), at.y() - in.start.y());
    // Recognizers are deepest first: a deeper one that is still possible keeps the outer ones waiting.
    bool deeperPossible = false;
    for (auto& r : in.recognizers) {
        if (!r.e || r.failed) continue;
        switch (r.type) {
            case Input::Recognizer::tap:
            case Input::Recognizer::button:
                // Exactly 10 still counts as a tap. Beyond that the failure lasts for the whole
                // press, even if the pointer comes back.
                if (dist > kTapSlop) {
                    r.failed = true;
                    if (r.type == Input::Recognizer::button) setPressed(*r.e, false);
                } else {
                    deeperPossible = true;
                }
                break;
            case Input::Recognizer::dragOut:
                // Starts at 4 pixels when nothing deeper is waiting. Around a button it has to
                // wait until the button fails, past 10 pixels.
                if (dist >= 4 && !in.exclusiveWon && !deeperPossible) {
                    in.exclusiveWon = true;
                    auto make = r.e->node().as<std::function<QMimeData*()>>();
                    QMimeData* data = make ? make() : nullptr;
                    // Cleared before startDrag, which may run its own event loop; a release that
                    // still arrives is then ignored by pointerUp.
                    in.down = false;
                    if (data && startDrag)
                        startDrag(data, at + rt.origin);
                    else
                        delete data;
                    // The drag may have cancelled the press and emptied the recognizers, so the
                    // loop must not go on.
                    return;
                }
                deeperPossible = true;
                break;
            case Input::Recognizer::drag: {
                const auto& g = r.e->node().as<DragData>().gesture;
                if (!r.began && dist >= g.minimumDistance) {
                    if (r.simultaneous) {
                        r.began = true;
                    } else if (!in.exclusiveWon) {
                        // The first exclusive drag to cover its distance takes the press, even
                        // from a deeper tap: with a minimum of 5 it fails a tap that would have
                        // lasted to 10. Simultaneous drags neither claim the press nor lose it.
                        r.began = true;
                        in.exclusiveWon = true;
                        for (auto& o : in.recognizers)
                            if (&o != &r && !o.simultaneous && o.e && !o.failed) {
                                o.failed = true;
                                if (o.type == Input::Recognizer::button) setPressed(*o.e, false);
                            }
                    }
                }
                // Only a drag-out farther out reads this, and it holds back while the drag may
                // still begin.
                if (!r.simultaneous && !r.began) deeperPossible = true;
                if (r.began && g.onChanged) {
                    // A copy: the handler may rebuild the tree that holds it, or remove the stage.
                    const auto fn = g.onChanged;
                    const auto alive = rt.token();
                    fn(dragValue(in, *r.e, at, rt.now));
                    if (alive.expired()) return;
                }
                break;
            }
        }
    }
}

void Stage::pointerUp(QPointF at) {
    Runtime& rt = *rt_;
    Input& in = *rt.input;
    if (!in.down) return;
    const auto alive = rt.token();
    // The release counts as a last move, so one that ends too far away fails its tap before the
    // actions are gathered.
    pointerMove(at);
    if (alive.expired()) return;
    in.down = false;
    rt.now = rt.clock();
    // Gathered now and run at the very end, once the recognizers are cleared and the buttons
    // released, because an action may rebuild the tree.
    std::vector<std::function<void()>> actions;
    for (auto& r : in.recognizers) {
        if (!r.e || !r.began || r.type != Input::Recognizer::drag) continue;
        const auto& g = r.e->node().as<DragData>().gesture;
        if (g.onEnded) actions.push_back([fn = g.onEnded, v = dragValue(in, *r.e, at, rt.now)] { fn(v); });
    }
    // After an exclusive drag no tap or button fires; a simultaneous drag leaves them free to.
    if (!in.exclusiveWon) {
        for (auto& r : in.recognizers) {
            if (!r.e || r.failed) continue;
            if (r.type == Input::Recognizer::button) {
                const auto& d = r.e->node().as<ButtonData>();
                if (d.action) actions.push_back(d.action);
                // The deepest button ends the search even when it has no action, so nothing around
                // it fires in its place.
                break;
            }
            if (r.type == Input::Recognizer::tap) {
                const auto& d = r.e->node().as<TapData>();
                if (d.count == 1) {
                    actions.push_back(d.fn);
                    break;
                }
                // For a count of 2, the first tap sets tapCount to 1 and the search goes on
                // outward, so an outer tap may fire as well. A second within 0.3 seconds on the
                // same element makes it 2, fires and starts again from 0.
                const bool again = in.lastTap == r.e && rt.now - in.lastTapTime <= kDoubleTapGap;
                in.tapCount = again ? in.tapCount + 1 : 1;
                in.lastTap = r.e;
                in.lastTapTime = rt.now;
                if (in.tapCount >= d.count) {
                    in.tapCount = 0;
                    actions.push_back(d.fn);
                    break;
                }
            }
        }
    }
    for (auto& r : in.recognizers)
        if (r.e && r.type == Input::Recognizer::button) setPressed(*r.e, false);
    in.recognizers.clear();
    for (auto& a : actions)
        if (a) a();
}

// Ends the press without any action: neither taps nor the ends of drags are reported.
void Stage::pointerCancel() {
    Input& in = *rt_->input;
    in.down = false;
    for (auto& r : in.recognizers)
        if (r.e && r.type == Input::Recognizer::button) setPressed(*r.e, false);
    in.recognizers.clear();
}

void Stage::hover(QPointF at) {
    Runtime& rt = *rt_;
    rt.flush();
    // Kept so that updateHover can run again without a pointer event, as wheel does when content
    // moves under a resting pointer.
    rt.input->pointer = at;
    rt.input->pointerInside = true;
    rt.updateHover();
}

void Runtime::setTooltipOwner(Element* owner) {
    Input& in = *input;
    // Moves within the same owner do not start the delay again.
    if (in.tooltipOwner == owner) return;
    in.tooltipTimer.cancel();
    if (in.tooltipShown && stage->showTooltip) stage->showTooltip(QString(), origin + in.pointer);
    in.tooltipShown = false;
    in.tooltipOwner = owner;
    if (!owner) return;
    in.tooltipTimer = ostrel::timeSource().after(kTooltipDelay, [this, token = token()] {
        // The token is checked first, since the timer may outlive the runtime and its members may
        // not be touched then.
        if (token.expired() || !input->tooltipOwner) return;
        input->tooltipShown = true;
        // Placed where the pointer is now, not where the wait began.
        if (stage->showTooltip) stage->showTooltip(input->tooltipOwner->node().as<QString>(), origin + input->pointer);
    });
}

void Runtime::updateHover() {
    Input& in = *input;
    if (!root || !in.pointerInside || in.down) return;
    now = clock();
    std::vector<Element*> under;
    Element* tip = nullptr;
    for (Element* e : hitChain(*root, in.pointer)) {
        // Every hover element in the chain counts as hovered, nested ones together, but only the
        // deepest tooltip is taken.
        if (e->kind == Kind::hover) under.push_back(e);
        if (e->kind == Kind::tooltip && !tip) tip = e;
    }
    setTooltipOwner(tip);
    if (under == in.hovered) return;
    const std::vector<Element*> before = in.hovered;
    in.hovered = under;
    // Leaving calls go before entering ones. From an inner A to an inner B within the same outer
    // view, A gets false, B gets true and the outer view hears nothing.
    std::vector<std::function<void()>> calls;
    for (Element* e : before)
        if (std::find(under.begin(), under.end(), e) == under.end())
            calls.push_back([fn = e->node().as<std::function<void(bool)>>()] { fn(false); });
    for (Element* e : under)
        if (std::find(before.begin(), before.end(), e) == before.end())
            calls.push_back([fn = e->node().as<std::function<void(bool)>>()] { fn(true); });
    for (auto& c : calls) c();
}

void Stage::hoverLeave() {
    Input& in = *rt_->input;
    in.pointerInside = false;
    rt_->setTooltipOwner(nullptr);
    std::vector<std::function<void(bool)>> calls;
    for (Element* e : in.hovered) calls.push_back(e->node().as<std::function<void(bool)>>());
    in.hovered.clear();
    for (auto& fn : calls) fn(false);
}

void Stage::wheel(QPointF at, double dy, double dx) {
    Runtime& rt = *rt_;
    rt.flush();
    if (!rt.root) return;
    // The deepest scroller that can still move takes the wheel; its content moves without a layout.
    for (Element* e : hitChain(*rt.root, at)) {
        if (e->kind != Kind::scroll) continue;
        const bool vertical = e->node().as<ScrollData>().axis == Axis::vertical;
        // A horizontal scroller follows a plain vertical wheel when there is no sideways movement.
        const double delta = vertical ? dy : (dx != 0 ? dx : dy);
        const double visible = vertical ? e->frame.height() : e->frame.width();
        // For a content of 500 in a frame of 200 the offset ends at 300: from 290, a delta of -40
        // moves it by 10. Content shorter than its frame has a limit of 0.
        const double next = std::clamp(e->scrollOffset - delta, 0.0, std::max(0.0, e->contentLength - visible));
        const double moved = next - e->scrollOffset;
        // A scroller already at its end passes the wheel to the next one out.
        if (std::abs(moved) < 1e-9) continue;
        e->scrollOffset = next;
        ++rt.updates;
        ++rt.stamp;
        rt.touch(*e);
        rt.addDirty(*e, e->frame);
        rt.reportGeometry(*e);  // geometry read inside the scrolled content reports its new place
        rt.runHooks();
        rt.needsPaint();
        // Other elements may lie under the pointer now, though it has not moved.
        rt.updateHover();
        return;
    }
}

bool Stage::dragEnter(QPointF at, const QList<QUrl>& files) {
    rt_->input->dragFiles = files;
    return dragMove(at);
}

bool Stage::dragMove(QPointF at) {
    Runtime& rt = *rt_;
    rt.flush();
    if (!rt.root) return false;
    Element* target = nullptr;
    for (Element* e : hitChain(*rt.root, at))
        if (e->kind == Kind::drop) {
            target = e;
            break;
        }
    Input& in = *rt.input;
    // Moves within one target call no handlers; only a change of target does.
    if (target == in.dropTarget) return target != nullptr;
    // Copies taken first: a handler may rebuild the tree and take either element with it.
    const auto left = in.dropTarget ? in.dropTarget->node().as<DropData>().targeted : nullptr;
    const auto entered = target ? target->node().as<DropData>().targeted : nullptr;
    in.dropTarget = target;
    if (left) left(false);
    if (entered) entered(true);
    return target != nullptr;
}

void Stage::dragLeave() {
    Input& in = *rt_->input;
    const auto left = in.dropTarget ? in.dropTarget->node().as<DropData>().targeted : nullptr;
    in.dropTarget = nullptr;
    in.dragFiles.clear();
    if (left) left(false);
}

bool Stage::drop(QPointF at) {
    // Settles the target for this point first, as the drop may land away from the last move.
    dragMove(at);
    Input& in = *rt_->input;
    Element* target = in.dropTarget;
    if (!target) {
        dragLeave();
        return false;
    }
    // Files, handler and place are read before dragLeave, which clears the files and may rebuild
    // the tree through the targeted handler.
    const QList<QUrl> files = in.dragFiles;
    const auto perform = target->node().as<DropData>().perform;
    const QPointF local = at - target->frame.topLeft() - stageOffset(*target);
    dragLeave();
    return perform && perform(files, local);
}

bool Stage::drop(QPointF at, const QList<QUrl>& files) {
    // The files arrive only here when the drag entered without them, as it does from HostWidget.
    rt_->input->dragFiles = files;
    return drop(at);
}

}  // namespace kit
