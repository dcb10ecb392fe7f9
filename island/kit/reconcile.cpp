// Matching new view values with the element tree: identity, animated values, transitions and hooks.
#include <QRegularExpression>
#include <cmath>
#include <unordered_map>

#include "island/kit/input.h"
#include "island/kit/runtime.h"

namespace kit {
namespace {

// NaN does not equal itself, so without the second test a NaN parameter would count as changed on
// every render.
bool sameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Kinds that wrap one child. The searches for an id, a transition or a matched element walk
// through them, and in reconcile they take their z from that child.
bool singleChild(Kind k) {
    return isPassThrough(k) || k == Kind::frame || k == Kind::padding || k == Kind::offset ||
           k == Kind::fixedSize || k == Kind::scroll;
}

// The id a view value carries at its top, through the modifiers above it (`.id(k).transition(t)` and
// `.transition(t).id(k)` name the same identity).
const AnyValue* explicitId(const Node* n) {
    while (n) {
        // The pointer goes into the node, so it is good only while some view holds that node.
        if (n->kind == Kind::id) return &n->as<AnyValue>();
        // A kind that is not a single-child wrapper ends the search: an id inside a stack names
        // the stack's child, not the stack.
        if (!singleChild(n->kind) || n->children.empty()) return nullptr;
        n = n->children[0].node().get();
    }
    return nullptr;
}
const AnyValue* explicitId(const View& v) {
    return explicitId(v.node().get());
}

// Whether e can take the new value v: same kind and the same explicit id, if any.
bool sameIdentity(const Element& e, const View& v) {
    if (e.kind != v.node()->kind) return false;
    const AnyValue* a = explicitId(e.view);
    const AnyValue* b = explicitId(v);
    // Without ids the kind alone decides. A value with an id does not match one without.
    if (!a || !b) return !a && !b;
    return *a == *b;
}

// Walks the same chain as explicitId, and the outermost transition wins. On null the callers fall
// back to a fade.
const Transition* findTransition(const View& v) {
    const Node* n = v.node().get();
    while (n) {
        if (n->kind == Kind::transition) return &n->as<Transition>();
        if (!singleChild(n->kind) || n->children.empty()) return nullptr;
        n = n->children[0].node().get();
    }
    return nullptr;
}

// Queues the hooks without running them, an element's own before those of its children. Children
// already leaving are skipped, since remove queued theirs when they started to leave.
void collectDisappear(Element& e, std::vector<std::function<void()>>& hooks) {
    if (e.kind == Kind::onDisappear) hooks.push_back(e.node().as<std::function<void()>>());
    for (auto& c : e.children)
        if (!c->leaving) collectDisappear(*c, hooks);
}

double effectValue(const TransitionEffect& fx, int field) {
    switch (field) {
        case TransitionState::opacity:
            return fx.opacity;
        case TransitionState::scale:
            return fx.scale;
        case TransitionState::offsetX:
            return fx.offsetX;
        case TransitionState::offsetY:
            return fx.offsetY;
        case TransitionState::moveX:
            return fx.moveX;
        case TransitionState::moveY:
            return fx.moveY;
        default:
            return fx.blur;
    }
}
// The look at rest, indexed by the TransitionState fields: opacity and scale are 1, the rest 0. A
// field added there needs its entry here, as a missing one would silently be 0.
constexpr double kNeutral[TransitionState::count] = {1, 1, 0, 0, 0, 0, 0};

// Decides whether a change glides or jumps. Parameters, content changes and the layout that
// follows them all ask here, so they agree.
bool animates(const Transaction& t, const Runtime& rt) {
    return !t.animation.isNone() && !t.disablesAnimations && !rt.settling;
}

// The transition's own animation goes before the transaction's, but a transaction that disables
// animations overrules both. Without an animation no state is made and the element simply appears.
void startInsertion(Element& e, const View& v, const Ctx& ctx) {
    const Transition* tr = findTransition(v);
    const Animation a = tr && !tr->insertionAnimation.isNone() ? tr->insertionAnimation : ctx.t.animation;
    if (ctx.t.disablesAnimations || a.isNone() || e.rt->settling) return;
    const Transition t = tr ? *tr : Transition::opacity();
    e.transition = std::make_unique<TransitionState>();
    e.transition->anchor = t.insertion.anchor;
    for (int f = 0; f < TransitionState::count; ++f) {
        const double from = effectValue(t.insertion, f);
        e.transition->target[f] = kNeutral[f];
        // Only fields that differ from the resting look get a motion. An effect with opacity 0 and
        // nothing else changed starts a single one, from 0 to 1.
        if (from != kNeutral[f]) e.transition->motion[f].start(from, 0, kNeutral[f], a, e.rt->now, ctx.t.completion);
    }
}

// Starts the removal look; false when the element should go at once.
bool startRemoval(Element& e, const Ctx& ctx) {
    const Transition* tr = findTransition(e.view);
    const Animation a = tr && !tr->removalAnimation.isNone() ? tr->removalAnimation : ctx.t.animation;
    if (ctx.t.disablesAnimations || a.isNone() || e.rt->settling) return false;
    const Transition t = tr ? *tr : Transition::opacity();
    // A state left from an unfinished insertion is reused, so that the removal can go on from the
    // look shown now.
    if (!e.transition) e.transition = std::make_unique<TransitionState>();
    TransitionState& s = *e.transition;
    s.anchor = t.removal.anchor;
    s.removing = true;
    const double now = e.rt->now;
    for (int f = 0; f < TransitionState::count; ++f) {
        // Position and speed are read before target and motion are replaced. An element removed
        // while its opacity is at 0.4 fades from 0.4 at its present speed and does not jump to 1
        // first.
        const double from = s.value(f, now);
        const double v = s.motion[f].active() ? s.motion[f].velocity(now) : 0;
        s.target[f] = effectValue(t.removal, f);
        // A field that already has its removal value still has to drop any motion, which could be
        // heading elsewhere.
        if (from != s.target[f])
            s.motion[f].start(from, v, s.target[f], a, now, ctx.t.completion);
        else
            s.motion[f].stop();
    }
    // From here on matching and slot counting pass over the element, though it stays among its
    // parent's children. leftAt tells when it has finished.
    e.leaving = true;
    return true;
}

// Children came, went or moved: repaint, and let the frames this moves follow the transaction.
void changedStructure(Element& e, const Ctx& ctx) {
    e.rt->touch(e);
    // A transaction that does not animate leaves an earlier geometryAnimation as it was.
    if (animates(ctx.t, *e.rt)) e.rt->geometryAnimation = ctx.t;
}

// Notes the value and place of the matched elements in a subtree that is about to go, while their
// frames still exist. Frames are moved by stageOffset so that pairMatched can compare places under
// different parents.
void collectMatched(Element& e, std::vector<std::pair<AnyValue, QRectF>>& gone) {
    if (e.leaving) return;
    if (e.kind == Kind::matched) gone.emplace_back(e.node().as<AnyValue>(), e.frame.translated(stageOffset(e)));
    for (auto& c : e.children) collectMatched(*c, gone);
}

// An element leaves its parent: with its removal look, or at once (then its area repaints).
void remove(Element& parent, std::unique_ptr<Element> old, const Ctx& ctx, size_t at) {
    // The hooks and matched places are gathered before startRemoval, because that marks the
    // element as leaving and collectMatched returns at once for such an element.
    collectDisappear(*old, parent.rt->hooks);
    collectMatched(*old, parent.rt->matchedGone);
    changedStructure(parent, ctx);
    if (startRemoval(*old, ctx)) {
        // A plain pointer: the element itself goes into the parent's children just below, and
        // pairMatched uses the pointer within the same rebuild.
        if (findInChain(old.get(), Kind::matched)) parent.rt->matchedLeaving.push_back(old.get());
        parent.rt->touch(*old);
        // A place past the end means the end: 5 in a list of 3 becomes 3.
        parent.children.insert(parent.children.begin() + static_cast<long>(std::min(at, parent.children.size())),
                               std::move(old));
        return;
    }
    // The area is marked while the element still exists; old is destroyed on return.
    parent.rt->addDirty(*old, visualBounds(*old));
}

// Parameters that a leaf takes from the environment.
void appendColor(std::vector<double>& out, const Paint& p, const Env& env) {
    const Paint& use = p.isForeground() ? env.foreground : p;
    // A gradient cannot be held in four numbers, so a default colour fills the slots and brushFor
    // reads the gradient itself. Four numbers are written in every case, which keeps the positions
    // of the slots after them.
    const Color c = use.isGradient() || use.isForeground() ? Color{} : use.color();
    out.insert(out.end(), {c.r, c.g, c.b, c.a});
}

// The result is either scratch or the node's own list, so it must be used before scratch is filled
// again or the node goes.
const std::vector<double>& paramsFor(const Element& e, const Ctx& ctx, std::vector<double>& scratch) {
    const Node& n = e.node();
    scratch.clear();
    switch (n.kind) {
        case Kind::shape: {
            const auto& d = n.as<ShapeData>();
            appendColor(scratch, d.paint, *ctx.env);
            // This order is the slot layout that paintShape reads: colour, stroke width, trim
            // ends, then the shape's own numbers. Changing it here means changing ShapeSlot too.
            scratch.insert(scratch.end(), {d.stroke.width, d.shape.trimFrom(), d.shape.trimTo()});
            scratch.insert(scratch.end(), d.shape.animatable().begin(), d.shape.animatable().end());
            return scratch;
        }
        case Kind::text:
            appendColor(scratch, Paint(), *ctx.env);
            // Tracking is a parameter so that it animates; textStyle reads the present value back.
            scratch.push_back(ctx.env->tracking);
            return scratch;
        case Kind::symbol:
        case Kind::textField:
            appendColor(scratch, Paint(), *ctx.env);
            return scratch;
        default:
            return n.params;
    }
}

// Whether a new value of the same kind draws differently beyond its animatable numbers.
bool drawsDifferently(const Node& before, const Node& after) {
    // Both nodes must be of the same kind, since each case reads the two with one type.
    // sameIdentity ensures it for matched children, and a rebuild passes the element's own view
    // again.
    switch (after.kind) {
        case Kind::shape: {
            const auto& a = before.as<ShapeData>();
            const auto& b = after.as<ShapeData>();
            // Numbers that animate are compared in setParams. The paint is compared here as well,
            // because a changed gradient does not show in the slots.
            return !(a.shape.sameOutline(b.shape) && a.paint == b.paint && a.mode == b.mode &&
                     a.stroke == b.stroke);
        }
        case Kind::image:
            // The cache key tells whether two images share their content without looking at
            // pixels.
            return before.as<ImageData>().image.cacheKey() != after.as<ImageData>().image.cacheKey() ||
                   before.as<ImageData>().fit != after.as<ImageData>().fit;
        case Kind::symbol:
            return before.as<SymbolData>().name != after.as<SymbolData>().name;
        case Kind::clip:
            return !before.as<Shape>().sameOutline(after.as<Shape>());
        case Kind::blend:
            return before.as<BlendMode>() != after.as<BlendMode>();
        case Kind::zIndex:
            return before.as<double>() != after.as<double>();
        case Kind::scroll:
            return before.as<ScrollData>().indicators != after.as<ScrollData>().indicators;
        case Kind::textField:
            // A text field is not compared and repaints whenever it is reconciled.
            return true;
        default:
            return false;  // the others draw through their children, which tell for themselves
    }
}

std::unique_ptr<Element> create(Element& parent, const View& v, const Ctx& ctx, bool transition) {
    auto e = std::make_unique<Element>(parent.rt);
    e->parent = &parent;
    // The nearest scroll element above, or null if there is none. It and parent are set before
    // reconcile, which builds the children from them.
    e->scroller = parent.kind == Kind::scroll ? &parent : parent.scroller;
    // Only the top of a new subtree transitions in; its insides arrive with it.
    const bool outermost = parent.rt->creating == 0;
    ++parent.rt->creating;
    reconcile(*e, v, ctx);
    --parent.rt->creating;
    if (transition && outermost) startInsertion(*e, v, ctx);
    parent.rt->touch(*e);
    return e;
}

struct IdHash {
    size_t operator()(const AnyValue& v) const { return v.hash(); }
};

// Matches new values with the old children: keyed ones by id (the same position first, else one map
// of the old ids), the others by position among the unkeyed and by kind.
void reconcileList(Element& e, const std::vector<View>& views, const Ctx& ctx) {
    // Matched children are moved back out of old and leave a null behind. What is not null at the
    // end is either leaving already or has lost its view.
    std::vector<std::unique_ptr<Element>> old = std::move(e.children);
    e.children.clear();
    e.children.reserve(views.size());
    std::vector<size_t> unkeyed;
    std::vector<size_t> keyed;  // old keyed children that are not leaving, in order
    for (size_t j = 0; j < old.size(); ++j) {
        // Leaving children are not matched, so a view that comes back during its removal gets a
        // new element.
        if (old[j]->leaving) continue;
        (explicitId(old[j]->view) ? keyed : unkeyed).push_back(j);
    }
    std::unordered_map<AnyValue, size_t, IdHash> byId;
    bool mapped = false;
    size_t nextUnkeyed = 0, nextKeyed = 0;
    // A different count already means a change of structure; the loops below find the others.
    bool moved = views.size() != unkeyed.size() + keyed.size();
    for (const View& v : views) {
        std::unique_ptr<Element>* match = nullptr;
        if (const AnyValue* id = explicitId(v)) {
            // An unchanged order goes through here and never builds the map. A miss does not
            // advance nextKeyed: with old a, b, c and new x, a, b, c, only x needs the map and a
            // then matches in place again.
            if (nextKeyed < keyed.size() && old[keyed[nextKeyed]] && *explicitId(old[keyed[nextKeyed]]->view) == *id) {
                match = &old[keyed[nextKeyed++]];
            } else {
                moved = true;
                if (!mapped) {
                    for (size_t j : keyed)
                        if (old[j]) byId.emplace(*explicitId(old[j]->view), j);
                    mapped = true;
                }
                const auto it = byId.find(*id);
                // A second new view with the same id finds the slot emptied by the first and gets
                // a new element.
                if (it != byId.end() && old[it->second]) match = &old[it->second];
            }
        } else if (nextUnkeyed < unkeyed.size()) {
            // The position is used up even when the kinds differ. With old text, image and new
            // image, the new image meets the text, so it is created afresh and both old ones are
            // removed.
            auto& o = old[unkeyed[nextUnkeyed++]];
            if (o && sameIdentity(*o, v)) match = &o;
        }
        // Found by id is not enough: the same id on another kind still makes a new element.
        if (match && sameIdentity(**match, v)) {
            reconcile(**match, v, ctx);
            e.children.push_back(std::move(*match));
        } else {
            moved = true;
            e.children.push_back(create(e, v, ctx, true));
        }
    }
    // Children that leave keep their old places (or follow the others when the list got shorter). The
    // list is merged in one pass, since a burst of replaced views can leave hundreds of them side by side:
    // the new children are taken up to each old place before a leaving one goes there.
    std::vector<std::unique_ptr<Element>> current = std::move(e.children);
    e.children.clear();
    e.children.reserve(current.size() + old.size());
    size_t next = 0;
    // Say b goes from a, b, c. The new list is a, c; at j = 1 a is taken, b is put back behind it
    // if it has a removal look, and c follows after the loop.
    for (size_t j = 0; j < old.size(); ++j) {
        if (!old[j]) continue;
        while (e.children.size() < j && next < current.size()) e.children.push_back(std::move(current[next++]));
        // Already on its way out: it is carried over without a second remove, so its hooks are not
        // queued twice.
        if (old[j]->leaving) {
            e.children.push_back(std::move(old[j]));
            continue;
        }
        moved = true;
        remove(e, std::move(old[j]), ctx, j);
    }
    while (next < current.size()) e.children.push_back(std::move(current[next++]));
    if (moved) changedStructure(e, ctx);
}

void reconcileSlots(Element& e, const std::vector<View>& views, const Ctx& ctx) {
    // Slot k is the k-th child that is not leaving. Going upwards fills the slots before k first,
    // so a missing one is appended at its right place.
    for (size_t k = 0; k < views.size(); ++k) reconcileSlot(e, k, views[k], ctx);
}

std::shared_ptr<const Env> patchedEnv(const Env& base, const EnvPatch& d) {
    // A copy, because the base is shared with other elements. Fields the patch does not set keep
    // the inherited value.
    auto env = std::make_shared<Env>(base);
    if (d.foreground) env->foreground = *d.foreground;
    if (d.font) env->font = *d.font;
    if (d.lineLimit) env->lineLimit = *d.lineLimit;
    if (d.truncation) env->truncation = *d.truncation;
    if (d.align) env->align = *d.align;
    if (d.minimumScale) env->minimumScale = *d.minimumScale;
    if (d.tracking) env->tracking = *d.tracking;
    if (d.selectable) env->selectable = *d.selectable;
    if (d.lineSpacing) env->lineSpacing = *d.lineSpacing;
    return env;
}

// Whether a watched value differs from the last render's (never for the first).
bool watchedValueChanged(Element& e, const AnyValue& value) {
    const bool changed = e.hasLastValue && !(e.lastValue == value);
    // Each call stores the value, so a second call in the same render would report no change. An
    // element has one such memory and must ask once per render.
    e.lastValue = value;
    e.hasLastValue = true;
    return changed;
}

void symbolEffectCtx(Element& e, const SymbolEffectData& d, const Ctx& ctx, Ctx& c) {
    if (d.effect == SymbolEffect::bounce) {
        // One bounce per new trigger value, drawn by this element around its content.
        if (watchedValueChanged(e, d.trigger) && !e.rt->settling) {
            if (!e.effectPhase) e.effectPhase = std::make_unique<Motion>();
            // A new trigger during a bounce starts the half second again from 0.
            e.effectPhase->start(0, 0, 1, Animation::easeOut(0.5), e.rt->now, nullptr);
        }
        // A bounce does not enter the environment, so an effect set further up keeps flowing down.
        return;
    }
    auto env = std::make_shared<Env>(*ctx.env);
    // An inactive effect writes none, which also switches off one inherited from above.
    env->symbolEffect = d.active ? d.effect : SymbolEffect::none;
    c.env = env;
}

// What flows down to e's children: the environment and the transaction as e's modifier changes them.
Ctx childCtx(Element& e, const Ctx& ctx) {
    const Node& n = e.node();
    // Changes go into a copy, so the siblings of e still get the context unchanged.
    Ctx c = ctx;
    switch (n.kind) {
        case Kind::env:
            c.env = patchedEnv(*ctx.env, n.as<EnvPatch>());
            break;
        case Kind::contentTransition: {
            auto env = std::make_shared<Env>(*ctx.env);
            env->contentTransition = n.as<ContentTransition>();
            c.env = env;
            break;
        }
        case Kind::symbolEffect:
            symbolEffectCtx(e, n.as<SymbolEffectData>(), ctx, c);
            break;
        case Kind::animValue: {
            const auto& d = n.as<AnimValueData>();
            // The value is compared first so that it is remembered even when animations are
            // disabled; otherwise the next render would report an old change. The completion is
            // dropped because it belongs to the outer transaction, not to this animation.
            if (watchedValueChanged(e, d.value) && !ctx.t.disablesAnimations) {
                c.t.animation = d.animation;
                c.t.completion.reset();
            }
            break;
        }
        case Kind::animScope:
            // Pushed even when animations are disabled, so that each scopeEnd below pops the entry
            // of its own scope.
            c.outer.push_back(ctx.t);
            if (!ctx.t.disablesAnimations) c.t.animation = n.as<AnimScopeData>().animation;
            break;
        case Kind::scopeEnd:
            // A rebuild starts with no outer transactions, so a scopeEnd can be reached without
            // its scope. The transaction then stays as it is.
            if (!c.outer.empty()) {
                c.t = c.outer.back();
                c.outer.pop_back();
            }
            break;
        default:
            break;
    }
    return c;
}

// A text's letter spacing is its presented one, which may be on its way to the environment's.
TextStyle textStyle(Element& e, const Env& env) {
    if (e.kind == Kind::symbol) return TextStyle{env.font, 1, TruncationMode::tail, TextAlign::leading, 1, 0, 0};
    // Reads the tracking slot, so setParams must have run for this render.
    return TextStyle{env.font,         env.lineLimit,          env.truncation, env.align,
                     env.minimumScale, e.p(TextSlot::tracking), env.lineSpacing};
}

QString plainOf(const std::vector<TextSpan>& spans) {
    QString s;
    for (const auto& span : spans) s += span.text;
    return s;
}

// A numeric or cross-fading change from the old text, when the transaction animates.
void startTextChange(Element& e, const View& previous, const TextStyle& style, const Ctx& ctx) {
    const ContentTransition ct = e.env->contentTransition;
    if (ct == ContentTransition::identity || !animates(ctx.t, *e.rt)) return;
    // The element's block still holds the old text here, while e.node() is already the new value.
    // That is why this runs before the block is set.
    const QString before = e.text->plain();
    const QString after = plainOf(e.node().as<TextData>().spans);
    // A new style with the same words does not start a transition.
    if (after == before) return;
    auto change = std::make_unique<ContentChange>();
    change->old.set(previous.node()->as<TextData>().spans, style);
    change->kind = ct;
    // Strips everything but digits, dots and minus signs, so "1,250 km" reads as 1250. Static, so
    // the expression is built once.
    static const QRegularExpression nonNumber(QStringLiteral("[^0-9.-]"));
    bool ok1 = false, ok2 = false;
    const double a = QString(before).remove(nonNumber).toDouble(&ok1);
    const double b = QString(after).remove(nonNumber).toDouble(&ok2);
    // Plain numeric compares the two: "9%" to "12%" goes up and back goes down. If either text
    // does not read as a number it counts as up.
    change->up = ct == ContentTransition::numericUp || (ct == ContentTransition::numeric && (!ok1 || !ok2 || b >= a));
    change->progress.start(0, 0, 1, ctx.t.animation, e.rt->now, ctx.t.completion);
    e.change = std::move(change);
}

// Replace: the old symbol shrinks out while the new one grows in.
void startSymbolChange(Element& e, const View& previous, const Ctx& ctx) {
    // Any content transition other than identity gives a symbol the same replace look.
    if (e.env->contentTransition == ContentTransition::identity || !animates(ctx.t, *e.rt)) return;
    const QString& was = previous.node()->as<SymbolData>().name;
    if (was == e.node().as<SymbolData>().name) return;
    auto change = std::make_unique<ContentChange>();
    change->kind = ContentTransition::replace;
    change->oldSymbol = was;
    change->progress.start(0, 0, 1, ctx.t.animation, e.rt->now, ctx.t.completion);
    e.change = std::move(change);
}

// Texts and symbols: the laid-out block, and the content transition from what was shown.
bool reconcileContent(Element& e, const View& previous, bool fresh, const Ctx& ctx) {
    // A fresh element has no previous node, so fresh is tested before the node is read.
    const bool sameKindBefore = !fresh && previous.node()->kind == e.kind;
    if (e.kind == Kind::symbol) {
        if (sameKindBefore) startSymbolChange(e, previous, ctx);
        // A symbol has no text block. drawsDifferently has already reported a new name.
        return false;
    }
    if (!e.text) e.text = std::make_unique<TextBlock>();
    const TextStyle style = textStyle(e, *ctx.env);
    // Must come before set, which gives the block its new text.
    if (sameKindBefore) startTextChange(e, previous, style, ctx);
    return e.text->set(e.node().as<TextData>().spans, style);
}

// The next redraw of an aligned timeline, a moment after the boundary so that a timer that fires a
// little early still reads a time past it.
void armAligned(Element* self, double interval) {
    constexpr double slack = 0.05;
    // With an interval of 60 and a wall time of 130, 10 have passed since the boundary, so the
    // wait is 50.05 and the timer is due at 180.05.
    const double wait = interval - std::fmod(ostrel::timeSource().wallTime(), interval) + slack;
    // The callback holds a plain pointer and must not fire once the element is gone; its handle is
    // kept in the element itself.
    self->timer = ostrel::timeSource().after(wait, [self, interval] {
        self->timelineDate = ostrel::timeSource().wallTime();
        armAligned(self, interval);  // before the rebuild, which may change the schedule
        self->rt->rebuild(*self, Transaction{});
    });
}

// A timeline redraws on its schedule; a changed schedule takes over at once.
void reconcileTimeline(Element& e, bool fresh, const Ctx& c) {
    const auto& d = e.node().as<TimelineData>();
    // Later dates are set by the timer callbacks. A render for another reason builds the body with
    // the last date again.
    if (fresh) e.timelineDate = ostrel::timeSource().wallTime();
    // Interval and alignment count only for a periodic schedule, so an unused number does not
    // restart anything.
    const bool scheduleChanged =
        fresh || d.schedule.kind != e.timelineKind ||
        (d.schedule.kind == TimelineKind::periodic &&
         (d.schedule.interval != e.timelineInterval || d.schedule.wallAligned != e.timelineAligned));
    if (scheduleChanged) {
        // The old schedule is taken down completely first, or the element would be driven by two
        // at once or listed twice in everyFrame.
        e.timer.cancel();
        auto& frames = e.rt->everyFrame;
        frames.erase(std::remove(frames.begin(), frames.end(), &e), frames.end());
        e.timelineKind = d.schedule.kind;
        // The interval is stored as declared, and the floor of 1/120 applies to the timer alone.
        // If the raised value were stored, an interval of 0 would look changed on every render and
        // restart the timer.
        e.timelineInterval = d.schedule.interval;
        e.timelineAligned = d.schedule.wallAligned;
        const double interval = std::max(d.schedule.interval, 1.0 / 120);
        Element* self = &e;
        if (d.schedule.kind == TimelineKind::periodic && d.schedule.wallAligned) {
            armAligned(self, interval);
        } else if (d.schedule.kind == TimelineKind::periodic) {
            e.timer = ostrel::timeSource().every(interval, [self] {
                self->timelineDate = ostrel::timeSource().wallTime();
                self->rt->rebuild(*self, Transaction{});
            });
        } else if (d.schedule.kind == TimelineKind::everyFrame) {
            frames.push_back(&e);
            if (!fresh) e.rt->startFrames();
        }
    }
    reconcileSlot(e, 0, d.body(e.timelineDate), c);
}

// The inputs of a memo's last build, with the environment its part was built in.
struct MemoKey {
    AnyValue inputs;
    Env env;
    bool operator==(const MemoKey&) const = default;
};

void reconcileMemo(Element& e, const Ctx& c) {
    const auto& d = e.node().as<MemoData>();
    // The environment is part of the key, so a new font above rebuilds the part even with equal
    // inputs. The call also stores the key, whatever the next line decides.
    const bool changed = watchedValueChanged(e, AnyValue(MemoKey{d.inputs, *c.env}));
    // The first render reports no change, so it is the missing child that causes the first build.
    // When this returns, the subtree below is not visited at all and keeps its views and
    // transaction.
    if (!changed && !e.memoStale && activeChild(e)) return;
    e.memoStale = false;
    reconcileSlot(e, 0, d.body(), c);
}

View buttonLabel(Element& e) {
    const auto& d = e.node().as<ButtonData>();
    // The label depends on the pressed state, so a press shows only after the button is reconciled
    // again.
    return d.style ? d.style(d.label, e.pressed) : d.label;
}

void reconcileChildren(Element& e, bool fresh, const Ctx& c) {
    const Node& n = e.node();
    switch (n.kind) {
        case Kind::vstack:
        case Kind::hstack:
        case Kind::zstack:
        case Kind::group:
        case Kind::grid:
            // Containers whose children may come, go and change places are matched as a list. The
            // kinds handled by default have fixed slots.
            reconcileList(e, n.children, c);
            break;
        case Kind::stateful:
            // The cells are made once and stay with the element, which is how state outlives a
            // render.
            if (!e.cells) {
                e.cells = std::make_unique<StateCells>();
                // A write of this state must build the memos above it again.
                Element* self = &e;
                e.cells->onWrite = std::make_shared<const std::function<void()>>([self] {
                    // Without the flag reconcileMemo would return early on equal inputs, and a
                    // pass from above would not get down to this element.
                    for (Element* a = self->parent; a; a = a->parent)
                        if (a->kind == Kind::memo) a->memoStale = true;
                });
            }
            // Rewound before the body runs, so that each run starts over with the same cells.
            e.cells->rewind();
            reconcileSlot(e, 0, n.as<std::function<View(StateCells&)>>()(*e.cells), c);
            break;
        case Kind::memo:
            reconcileMemo(e, c);
            break;
        case Kind::timeline:
            reconcileTimeline(e, fresh, c);
            break;
        case Kind::button:
            reconcileSlot(e, 0, buttonLabel(e), c);
            break;
        case Kind::geometry:
            // A negative width stands for a size not yet known. Nothing is built until then.
            if (e.geometrySize.width() >= 0)
                reconcileSlot(e, 0, n.as<std::function<View(QSizeF)>>()(e.geometrySize), c);
            break;
        default:
            reconcileSlots(e, n.children, c);
            break;
    }
}

// Hooks are only queued here. rebuild runs them after the pass, so they see a finished tree.
void queueHooks(Element& e, bool fresh) {
    const Node& n = e.node();
    if (n.kind == Kind::textField) {
        const auto& focus = n.as<TextFieldData>().options.focus;
        if (focus) {
            const bool wanted = focus.get();
            // A request is made only where the wish and the present focus differ, so a steady
            // state asks for nothing.
            if (wanted != (e.rt->input->focused == &e)) e.rt->input->focusRequests.emplace_back(&e, wanted);
        }
    }
    if (n.kind == Kind::onAppear && fresh) e.rt->hooks.push_back(n.as<std::function<void()>>());
    if (n.kind == Kind::onChange) {
        const auto& d = n.as<ChangeData>();
        // The first render only records the value, so the hook does not run for it.
        if (watchedValueChanged(e, d.value)) e.rt->hooks.push_back(d.fn);
    }
}

}  // namespace

// Leaving children do not count: in a list of leaving, A, B, slot 1 is B. The parent keeps
// ownership, and null means there are fewer children.
Element* activeChild(Element& e, size_t slot) {
    size_t k = 0;
    for (auto& c : e.children) {
        if (c->leaving) continue;
        if (k++ == slot) return c.get();
    }
    return nullptr;
}

void reconcileSlot(Element& parent, size_t slot, const View& v, const Ctx& ctx) {
    size_t k = 0;
    for (size_t i = 0; i < parent.children.size(); ++i) {
        auto& c = parent.children[i];
        if (c->leaving) continue;
        if (k++ != slot) continue;
        if (sameIdentity(*c, v)) {
            reconcile(*c, v, ctx);
            return;
        }
        std::unique_ptr<Element> old = std::move(c);
        // The new element takes the old one's place before remove runs, because remove may insert
        // into the list and c would then no longer be a valid reference.
        c = create(parent, v, ctx, true);
        // The old element goes to the end, behind the slots that are still in use.
        remove(parent, std::move(old), ctx, parent.children.size());
        return;
    }
    // The slot does not exist yet, so the child is appended.
    parent.children.push_back(create(parent, v, ctx, true));
}

bool Element::setParams(const std::vector<double>& values, const Transaction& t, bool fresh) {
    // With another count the old numbers have no partners, as when a shape's own values grow from
    // two to four. The new ones are taken at once, without animation.
    if (fresh || values.size() != target.size()) {
        target = values;
        motions.assign(values.size(), Motion());
        return true;
    }
    const bool animate = animates(t, *rt);
    bool changed = false;
    for (size_t i = 0; i < values.size(); ++i) {
        // An unchanged slot keeps its motion, so a render in the middle of an animation does not
        // disturb it.
        if (sameNumber(values[i], target[i])) continue;
        changed = true;
        // An infinite or NaN end has no values in between, so such a change jumps.
        if (animate && std::isfinite(values[i]) && std::isfinite(target[i])) {
            // A change during a motion starts from the value shown now at its present speed. Both
            // must be read before start and before target is replaced.
            const double from = p(i);
            const double vel = motions[i].active() ? motions[i].velocity(rt->now) : 0;
            motions[i].start(from, vel, values[i], t.animation, rt->now, t.completion);
        } else {
            // With the motion stopped, p falls back to the target set below.
            motions[i].stop();
        }
        target[i] = values[i];
    }
    return changed;
}

// The value shown at the runtime's current time. An index past the end gives 0, so readers need
// not check which slots an element has.
double Element::p(size_t i) {
    if (i >= target.size()) return 0;
    return motions[i].active() ? motions[i].value(rt->now) : target[i];
}

void reconcile(Element& e, const View& v, const Ctx& ctx) {
    const bool fresh = !e.view.node();
    // A copy that keeps the old node alive for the comparisons below.
    const View previous = e.view;
    e.view = v;
    e.kind = v.node()->kind;
    e.env = ctx.env;
    // Nested calls share this buffer. That works because setParams has copied the values before
    // the children are reconciled.
    static thread_local std::vector<double> scratch;
    bool changed = e.setParams(paramsFor(e, ctx, scratch), ctx.t, fresh);
    changed = changed || (!fresh && drawsDifferently(*previous.node(), *v.node()));
    queueHooks(e, fresh);
    if (fresh && e.kind == Kind::matched) e.rt->matchedNew.push_back(&e);
    // reconcileContent stands first so that it runs even when a change is already known.
    if (e.kind == Kind::text || e.kind == Kind::symbol) changed = reconcileContent(e, previous, fresh, ctx) || changed;
    if (changed && !fresh) {
        // The area is marked before touch, so that visualBounds can still answer with the bounds
        // of the old look where it has kept them.
        e.rt->addDirty(e, visualBounds(e));
        e.rt->touch(e);
        // New content sizes itself anew: what that moves follows the transaction.
        if (e.kind == Kind::text || e.kind == Kind::image) changedStructure(e, ctx);
    }
    // childCtx records watched values, so it must be called once per reconcile.
    reconcileChildren(e, fresh, childCtx(e, ctx));
    e.reportsGeometry = e.kind == Kind::onGeometry || e.kind == Kind::onPreference || e.kind == Kind::onTruncation;
    // The flag covers the whole subtree: one reporting element below is enough to set it on
    // everything above it.
    for (auto& c : e.children) e.reportsGeometry = e.reportsGeometry || c->reportsGeometry;
    if (e.kind == Kind::zIndex) {
        e.z = e.node().as<double>();
    } else {
        // A z-index shows through wrappers: padding around a z-index of 2 also has z 2, while a
        // stack has 0. The children must be reconciled first, as their z is read here.
        Element* c = singleChild(e.kind) ? activeChild(e) : nullptr;
        e.z = c ? c->z : 0;
    }
}

void Runtime::rebuild(Element& e, const Transaction& t) {
    // A call made while a pass is running returns without doing anything.
    if (updating) return;
    updating = true;
    ++updates;
    ++stamp;
    // The time is taken once, so every motion started in this pass starts at the same moment.
    now = clock();
    Ctx ctx{t, {}, e.env ? e.env : std::make_shared<Env>()};
    // The element's own context modifiers were applied above it; rerun its body alone.
    reconcile(e, e.view, ctx);
    subtreeRebuilt(e);
    // Runs after the whole pass, when it is known both what came and what went.
    pairMatched();
    // Cleared before the focus requests and hooks, so that a hook which asks for a rebuild gets
    // one.
    updating = false;
    layoutPending = true;
    scheduleFlush();
    applyFocusRequests();
    runHooks();
}

void Runtime::pairMatched() {
    // The lists are taken over and cleared, so the next pass starts with empty ones.
    const std::vector<Element*> news = std::move(matchedNew);
    const std::vector<Element*> leaving = std::move(matchedLeaving);
    const auto gone = std::move(matchedGone);
    matchedNew.clear();
    matchedLeaving.clear();
    matchedGone.clear();
    std::vector<Element*> drop;
    for (Element* n : news) {
        const AnyValue& id = n->node().as<AnyValue>();
        for (const auto& [goneId, frame] : gone) {
            if (!(goneId == id)) continue;
            // Turns the old place into the new element's own coordinates: a frame at 120 on the
            // stage with an offset of 100 gives 20. If several gone elements share the id, the
            // last one counts.
            n->matchFrom = frame.translated(-stageOffset(*n));
            // It takes over instead of coming in: no insertion look on it or the modifiers above it.
            for (Element* a = n; a && !a->leaving; a = a->parent) {
                // The insertion look sits on the outermost new element, which may be a modifier
                // above n, so the walk goes up until the parent holds more than one child.
                a->transition.reset();
                if (!a->parent || !singleChild(a->parent->kind)) break;
            }
        }
        // The leaving view with this id must not play its removal as well, or both would be seen
        // at once.
        for (Element* l : leaving)
            if (findInChain(l, Kind::matched)->node().as<AnyValue>() == id) drop.push_back(l);
    }
    // The views taken over go at once; none of them holds another, so each is dropped once.
    auto inside = [&](Element* e) {
        for (Element* a = e->parent; a; a = a->parent)
            if (std::find(drop.begin(), drop.end(), a) != drop.end()) return true;
        return false;
    };
    // Dropping an element destroys what it holds, so entries inside another dropped one are left
    // out, as are repeats from two new elements with the same id.
    std::vector<Element*> tops;
    for (Element* d : drop)
        if (!inside(d) && std::find(tops.begin(), tops.end(), d) == tops.end()) tops.push_back(d);
    for (Element* d : tops) {
        // The area and parent are read before the erase, which destroys d.
        addDirty(*d, visualBounds(*d));
        std::erase_if(d->parent->children, [d](const std::unique_ptr<Element>& c) { return c.get() == d; });
    }
}

// True once a leaving element has played its removal to the end and can be taken out of the tree.
bool leftAt(Element& c, double now) {
    if (!c.leaving || !c.transition) return false;
    bool done = true;
    for (auto& m : c.transition->motion) done = m.finishedAt(now) && done;
    return done;
}

// Brings the subtree to its end state at once: parameters fall back to their targets, frames to
// the laid-out ones, and leaving children are deleted.
void finishAll(Element& e) {
    for (auto& m : e.motions) m.stop();
    if (e.geometry) {
        e.geometry.reset();
        e.frame = e.laidOutFrame;
    }
    e.change.reset();
    e.effectPhase.reset();
    if (e.transition && !e.transition->removing) e.transition.reset();
    e.rt->touch(e);
    auto& ch = e.children;
    for (size_t i = 0; i < ch.size();) {
        if (ch[i]->leaving) {
            // The next child has moved into place i, so i stays.
            ch.erase(ch.begin() + static_cast<long>(i));
            continue;
        }
        finishAll(*ch[i]);
        ++i;
    }
}

// Besides answering, this drops transitions, content changes and effects that have finished, after
// which painting takes the plain path again.
bool animatingItself(Element& e, double now) {
    bool moving = false;
    for (auto& m : e.motions)
        if (m.active() && !m.finishedAt(now)) moving = true;
    if (e.geometry) {
        for (Motion* m : {&e.geometry->x, &e.geometry->y, &e.geometry->width, &e.geometry->height})
            if (m->active() && !m->finishedAt(now)) moving = true;
    }
    if (e.transition) {
        bool t = false;
        for (auto& m : e.transition->motion)
            if (m.active() && !m.finishedAt(now)) t = true;
        // A finished removal keeps its state: the element must hold its final look until it is
        // taken out, and leftAt needs the state to tell that it is done.
        if (!t && !e.transition->removing) e.transition.reset();
        // A leaving element counts as moving even after its motions end, so it is not taken for
        // settled while it is still in the tree.
        moving = moving || t || e.leaving;
    }
    if (e.change) {
        if (e.change->progress.finishedAt(now))
            e.change.reset();
        else
            moving = true;
    }
    if (e.effectPhase && e.effectPhase->active()) {
        if (e.effectPhase->finishedAt(now))
            e.effectPhase.reset();
        else
            moving = true;
    }
    // A pulse and an every-frame timeline have no end of their own, so they count as moving for as
    // long as they are there.
    if (e.kind == Kind::symbol && e.env && e.env->symbolEffect == SymbolEffect::pulse) moving = true;
    if (e.kind == Kind::timeline && e.node().as<TimelineData>().schedule.kind == TimelineKind::everyFrame)
        moving = true;
    return moving;
}

bool anyAnimating(Element& e, double now) {
    bool moving = animatingItself(e, now);
    // The call stands before the || so that every child is visited even when the answer is known,
    // since the visit also clears finished animations.
    for (auto& c : e.children) moving = anyAnimating(*c, now) || moving;
    return moving;
}

// The counterpart of explicitId for elements: it goes down through single-child kinds by their
// active child, and null means the chain ended or branched first.
Element* findInChain(Element* e, Kind kind) {
    while (e) {
        if (e->kind == kind) return e;
        if (!singleChild(e->kind)) return nullptr;
        e = activeChild(*e);
    }
    return nullptr;
}

}  // namespace kit
