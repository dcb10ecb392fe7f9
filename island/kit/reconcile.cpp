// Matching new view values with the element tree: identity, animated values, transitions and hooks.
#include <QRegularExpression>
#include <cmath>

#include "island/kit/runtime.h"

namespace kit {
namespace {

bool sameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

const AnyValue* explicitId(const View& v) {
    return v.node()->kind == Kind::id ? &v.node()->as<AnyValue>() : nullptr;
}

bool sameType(const Element& e, const View& v) {
    const Node& n = *v.node();
    if (e.kind != n.kind) return false;
    if (n.kind == Kind::id) return e.node().as<AnyValue>() == n.as<AnyValue>();
    return true;
}

bool singleChild(Kind k) {
    return isPassThrough(k) || k == Kind::frame || k == Kind::padding || k == Kind::offset ||
           k == Kind::fixedSize || k == Kind::scroll;
}

const Transition* findTransition(const View& v) {
    const Node* n = v.node().get();
    while (n) {
        if (n->kind == Kind::transition) return &n->as<Transition>();
        if (!singleChild(n->kind) || n->children.empty()) return nullptr;
        n = n->children[0].node().get();
    }
    return nullptr;
}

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
constexpr double kNeutral[TransitionState::count] = {1, 1, 0, 0, 0, 0, 0};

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
        if (from != kNeutral[f])
            e.transition->motion[f].start(from, 0, kNeutral[f], a, e.rt->now, ctx.t.completion);
    }
}

// Starts the removal look; false when the element should go at once.
bool startRemoval(Element& e, const Ctx& ctx) {
    const Transition* tr = findTransition(e.view);
    const Animation a = tr && !tr->removalAnimation.isNone() ? tr->removalAnimation : ctx.t.animation;
    if (ctx.t.disablesAnimations || a.isNone() || e.rt->settling) return false;
    const Transition t = tr ? *tr : Transition::opacity();
    if (!e.transition) e.transition = std::make_unique<TransitionState>();
    TransitionState& s = *e.transition;
    s.anchor = t.removal.anchor;
    s.removing = true;
    const double now = e.rt->now;
    for (int f = 0; f < TransitionState::count; ++f) {
        const double from = s.value(f, now);
        const double v = s.motion[f].active() ? s.motion[f].velocity(now) : 0;
        s.target[f] = effectValue(t.removal, f);
        if (from != s.target[f])
            s.motion[f].start(from, v, s.target[f], a, now, ctx.t.completion);
        else
            s.motion[f].stop();
    }
    e.leaving = true;
    return true;
}

// Parameters that a leaf takes from the environment.
void appendColor(std::vector<double>& out, const Paint& p, const Env& env) {
    const Paint& use = p.isForeground() ? env.foreground : p;
    const Color c = use.isGradient() || use.isForeground() ? Color{} : use.color();
    out.insert(out.end(), {c.r, c.g, c.b, c.a});
}

std::vector<double> paramsFor(const Element& e, const Ctx& ctx) {
    const Node& n = e.node();
    std::vector<double> out;
    switch (n.kind) {
        case Kind::shape: {
            const auto& d = n.as<ShapeData>();
            appendColor(out, d.paint, *ctx.env);
            out.insert(out.end(), {d.stroke.width, d.shape.trimFrom(), d.shape.trimTo()});
            out.insert(out.end(), d.shape.animatable().begin(), d.shape.animatable().end());
            return out;
        }
        case Kind::text:
        case Kind::symbol:
        case Kind::textField:
            appendColor(out, Paint(), *ctx.env);
            return out;
        default:
            return n.params;
    }
}

std::unique_ptr<Element> create(Element& parent, const View& v, const Ctx& ctx, bool transition) {
    auto e = std::make_unique<Element>(parent.rt);
    e->parent = &parent;
    // Only the top of a new subtree transitions in; its insides arrive with it.
    const bool outermost = parent.rt->creating == 0;
    ++parent.rt->creating;
    reconcile(*e, v, ctx);
    --parent.rt->creating;
    if (transition && outermost) startInsertion(*e, v, ctx);
    return e;
}

void reconcileList(Element& e, const std::vector<View>& views, const Ctx& ctx) {
    std::vector<std::unique_ptr<Element>> old = std::move(e.children);
    e.children.clear();
    e.children.reserve(views.size());
    std::vector<size_t> unkeyed;
    for (size_t j = 0; j < old.size(); ++j)
        if (!old[j]->leaving && old[j]->kind != Kind::id) unkeyed.push_back(j);
    size_t nextUnkeyed = 0;
    for (const View& v : views) {
        std::unique_ptr<Element>* match = nullptr;
        if (const AnyValue* id = explicitId(v)) {
            for (auto& o : old)
                if (o && !o->leaving && o->kind == Kind::id && o->node().as<AnyValue>() == *id) {
                    match = &o;
                    break;
                }
        } else if (nextUnkeyed < unkeyed.size()) {
            auto& o = old[unkeyed[nextUnkeyed++]];
            if (o && sameType(*o, v)) match = &o;
        }
        if (match) {
            reconcile(**match, v, ctx);
            e.children.push_back(std::move(*match));
        } else {
            e.children.push_back(create(e, v, ctx, true));
        }
    }
    for (size_t j = 0; j < old.size(); ++j) {
        if (!old[j]) continue;
        if (old[j]->leaving || (collectDisappear(*old[j], e.rt->hooks), startRemoval(*old[j], ctx))) {
            const size_t at = std::min(j, e.children.size());
            e.children.insert(e.children.begin() + static_cast<long>(at), std::move(old[j]));
        }
    }
}

void reconcileSlots(Element& e, const std::vector<View>& views, const Ctx& ctx) {
    for (size_t k = 0; k < views.size(); ++k) reconcileSlot(e, k, views[k], ctx);
}

Ctx childCtx(Element& e, const Ctx& ctx) {
    const Node& n = e.node();
    Ctx c = ctx;
    switch (n.kind) {
        case Kind::env: {
            const auto& d = n.as<EnvPatch>();
            auto env = std::make_shared<Env>(*ctx.env);
            if (d.foreground) env->foreground = *d.foreground;
            if (d.font) env->font = *d.font;
            if (d.lineLimit) env->lineLimit = *d.lineLimit;
            if (d.truncation) env->truncation = *d.truncation;
            if (d.align) env->align = *d.align;
            if (d.minimumScale) env->minimumScale = *d.minimumScale;
            if (d.tracking) env->tracking = *d.tracking;
            if (d.selectable) env->selectable = *d.selectable;
            c.env = env;
            break;
        }
        case Kind::contentTransition: {
            auto env = std::make_shared<Env>(*ctx.env);
            env->contentTransition = n.as<ContentTransition>();
            c.env = env;
            break;
        }
        case Kind::symbolEffect: {
            const auto& d = n.as<SymbolEffectData>();
            if (d.effect == SymbolEffect::bounce) {
                // One bounce per new trigger value, drawn by this element around its content.
                const bool changed = e.hasLastValue && !(e.lastValue == d.trigger);
                e.lastValue = d.trigger;
                e.hasLastValue = true;
                if (changed && !e.rt->settling) {
                    if (!e.effectPhase) e.effectPhase = std::make_unique<Motion>();
                    e.effectPhase->start(0, 0, 1, Animation::easeOut(0.5), e.rt->now, nullptr);
                }
                break;
            }
            auto env = std::make_shared<Env>(*ctx.env);
            env->symbolEffect = d.active ? d.effect : SymbolEffect::none;
            c.env = env;
            break;
        }
        case Kind::animValue: {
            const auto& d = n.as<AnimValueData>();
            const bool changed = e.hasLastValue && !(e.lastValue == d.value);
            e.lastValue = d.value;
            e.hasLastValue = true;
            if (changed && !ctx.t.disablesAnimations) {
                c.t.animation = d.animation;
                c.t.completion.reset();
            }
            break;
        }
        case Kind::animScope:
            c.outer.push_back(ctx.t);
            if (!ctx.t.disablesAnimations) c.t.animation = n.as<AnimScopeData>().animation;
            break;
        case Kind::scopeEnd:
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

View buttonLabel(Element& e) {
    const auto& d = e.node().as<ButtonData>();
    return d.style ? d.style(d.label, e.pressed) : d.label;
}

}  // namespace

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
        if (sameType(*c, v)) {
            reconcile(*c, v, ctx);
            return;
        }
        std::unique_ptr<Element> old = std::move(c);
        c = create(parent, v, ctx, true);
        collectDisappear(*old, parent.rt->hooks);
        if (startRemoval(*old, ctx)) parent.children.push_back(std::move(old));
        return;
    }
    parent.children.push_back(create(parent, v, ctx, true));
}

void Element::setParams(const std::vector<double>& values, const Transaction& t, bool fresh) {
    if (fresh || values.size() != target.size()) {
        target = values;
        motions.assign(values.size(), Motion());
        return;
    }
    const bool animate = !t.animation.isNone() && !t.disablesAnimations && !rt->settling;
    for (size_t i = 0; i < values.size(); ++i) {
        if (sameNumber(values[i], target[i])) continue;
        if (animate && std::isfinite(values[i]) && std::isfinite(target[i])) {
            const double from = p(i);
            const double vel = motions[i].active() ? motions[i].velocity(rt->now) : 0;
            motions[i].start(from, vel, values[i], t.animation, rt->now, t.completion);
        } else {
            motions[i].stop();
        }
        target[i] = values[i];
    }
}

double Element::p(size_t i) {
    if (i >= target.size()) return 0;
    return motions[i].active() ? motions[i].value(rt->now) : target[i];
}

void reconcile(Element& e, const View& v, const Ctx& ctx) {
    const bool fresh = !e.view.node();
    const View previous = e.view;
    e.view = v;
    e.kind = v.node()->kind;
    e.env = ctx.env;
    const Node& n = *v.node();
    e.setParams(paramsFor(e, ctx), ctx.t, fresh);

    switch (n.kind) {
        case Kind::onAppear:
            if (fresh) e.rt->hooks.push_back(n.as<std::function<void()>>());
            break;
        case Kind::onChange: {
            const auto& d = n.as<ChangeData>();
            if (e.hasLastValue && !(e.lastValue == d.value)) e.rt->hooks.push_back(d.fn);
            e.lastValue = d.value;
            e.hasLastValue = true;
            break;
        }
        case Kind::text:
        case Kind::symbol: {
            if (!e.text) e.text = std::make_unique<TextBlock>();
            const Env& env = *ctx.env;
            TextStyle style{env.font,  env.lineLimit,    env.truncation,
                            env.align, env.minimumScale, env.tracking};
            if (n.kind == Kind::symbol)
                style = TextStyle{env.font, 1, TruncationMode::tail, TextAlign::leading, 1, 0};
            const QString before = e.text->plain();
            const bool animated = !ctx.t.animation.isNone() && !ctx.t.disablesAnimations && !e.rt->settling;
            const ContentTransition ct = env.contentTransition;
            if (!fresh && n.kind == Kind::text && ct != ContentTransition::identity && animated &&
                previous.node()->kind == Kind::text) {
                // Keep the old text to draw it leaving while the new one arrives.
                TextBlock old;
                old.set(previous.node()->as<TextData>().spans, style);
                QString after;
                for (const auto& s : n.as<TextData>().spans) after += s.text;
                if (after != before) {
                    auto change = std::make_unique<ContentChange>();
                    change->old = std::move(old);
                    change->kind = ct;
                    static const QRegularExpression nonNumber(QStringLiteral("[^0-9.-]"));
                    bool ok1 = false, ok2 = false;
                    const double a = QString(before).remove(nonNumber).toDouble(&ok1);
                    const double b = QString(after).remove(nonNumber).toDouble(&ok2);
                    change->up = ct == ContentTransition::numericUp ||
                                 (ct == ContentTransition::numeric && (!ok1 || !ok2 || b >= a));
                    if (ct == ContentTransition::numericDown) change->up = false;
                    change->progress.start(0, 0, 1, ctx.t.animation, e.rt->now, ctx.t.completion);
                    e.change = std::move(change);
                }
            }
            if (n.kind == Kind::symbol && !fresh && animated && ct != ContentTransition::identity &&
                previous.node()->kind == Kind::symbol &&
                previous.node()->as<SymbolData>().name != n.as<SymbolData>().name) {
                auto change = std::make_unique<ContentChange>();
                change->kind = ContentTransition::replace;
                change->oldSymbol = previous.node()->as<SymbolData>().name;
                change->progress.start(0, 0, 1, ctx.t.animation, e.rt->now, ctx.t.completion);
                e.change = std::move(change);
            }
            if (n.kind == Kind::text) e.text->set(n.as<TextData>().spans, style);
            break;
        }
        default:
            break;
    }

    const Ctx c = childCtx(e, ctx);
    switch (n.kind) {
        case Kind::vstack:
        case Kind::hstack:
        case Kind::zstack:
        case Kind::group:
            reconcileList(e, n.children, c);
            break;
        case Kind::stateful:
            if (!e.cells) e.cells = std::make_unique<StateCells>();
            e.cells->rewind();
            reconcileSlot(e, 0, n.as<std::function<View(StateCells&)>>()(*e.cells), c);
            break;
        case Kind::timeline: {
            const auto& d = n.as<TimelineData>();
            if (fresh) e.timelineDate = ostrel::timeSource().wallTime();
            if (fresh && d.schedule.kind == TimelineKind::periodic) {
                Element* self = &e;
                e.timer = ostrel::timeSource().every(std::max(d.schedule.interval, 1.0 / 120), [self] {
                    self->timelineDate = ostrel::timeSource().wallTime();
                    self->rt->rebuild(*self, Transaction{});
                });
            }
            if (fresh && d.schedule.kind == TimelineKind::everyFrame) e.rt->everyFrame.push_back(&e);
            reconcileSlot(e, 0, d.body(e.timelineDate), c);
            break;
        }
        case Kind::button:
            reconcileSlot(e, 0, buttonLabel(e), c);
            break;
        case Kind::geometry:
            if (e.geometrySize.width() >= 0)
                reconcileSlot(e, 0, n.as<std::function<View(QSizeF)>>()(e.geometrySize), c);
            break;
        default:
            reconcileSlots(e, n.children, c);
            break;
    }
}

void Runtime::rebuild(Element& e, const Transaction& t) {
    if (updating) return;
    updating = true;
    ++updates;
    now = clock();
    Ctx ctx{t, {}, e.env ? e.env : std::make_shared<Env>()};
    // The element's own context modifiers were applied above it; rerun its body alone.
    reconcile(e, e.view, ctx);
    updating = false;
    layout();
    runHooks();
    needsPaint();
    startFrames();
}

void sweep(Element& e) {
    auto& ch = e.children;
    for (size_t i = 0; i < ch.size();) {
        Element& c = *ch[i];
        if (c.leaving && c.transition) {
            bool done = true;
            for (auto& m : c.transition->motion) done = m.finishedAt(e.rt->now) && done;
            if (done) {
                e.rt->addDirty(visualBounds(c));
                ch.erase(ch.begin() + static_cast<long>(i));
                continue;
            }
        }
        sweep(c);
        ++i;
    }
}

void finishAll(Element& e) {
    for (auto& m : e.motions) m.stop();
    e.change.reset();
    e.effectPhase.reset();
    if (e.transition && !e.transition->removing) e.transition.reset();
    auto& ch = e.children;
    for (size_t i = 0; i < ch.size();) {
        if (ch[i]->leaving) {
            ch.erase(ch.begin() + static_cast<long>(i));
            continue;
        }
        finishAll(*ch[i]);
        ++i;
    }
}

bool anyAnimating(Element& e, double now) {
    bool moving = false;
    for (auto& m : e.motions)
        if (m.active() && !m.finishedAt(now)) moving = true;
    if (e.transition) {
        bool t = false;
        for (auto& m : e.transition->motion)
            if (m.active() && !m.finishedAt(now)) t = true;
        if (!t && !e.transition->removing) e.transition.reset();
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
    if (e.kind == Kind::symbol && e.env && e.env->symbolEffect == SymbolEffect::pulse) moving = true;
    if (e.kind == Kind::timeline && e.node().as<TimelineData>().schedule.kind == TimelineKind::everyFrame)
        moving = true;
    for (auto& c : e.children) moving = anyAnimating(*c, now) || moving;
    return moving;
}

Element* findInChain(Element* e, Kind kind) {
    while (e) {
        if (e->kind == kind) return e;
        if (!singleChild(e->kind)) return nullptr;
        e = activeChild(*e);
    }
    return nullptr;
}

}  // namespace kit
