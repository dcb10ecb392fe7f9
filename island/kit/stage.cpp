// The stage: update passes from the transactions, layout, frames from the clock, queries and render.
#include "island/kit/stage.h"

#include <algorithm>
#include <cmath>

#include "island/kit/frame_clock.h"
#include "island/kit/input.h"
#include "island/kit/runtime.h"

namespace kit {

Element::~Element() {
    timer.cancel();
    rt->forget(this);
}

Runtime::Runtime(Stage* s) : stage(s), input(std::make_unique<Input>()) {}

Runtime::~Runtime() {
    frameClock::forget(this);
    if (updaterId) removeUpdater(updaterId);
    root.reset();
}

double Runtime::clock() {
    return ostrel::timeSource().monotonic();
}

void Runtime::forget(Element* e) {
    everyFrame.erase(std::remove(everyFrame.begin(), everyFrame.end(), e), everyFrame.end());
    if (input) input->forget(e);
}

void Runtime::update(const Transaction& t) {
    if (updating) {
        deferred.push_back(t);
        return;
    }
    updating = true;
    ++updates;
    now = clock();
    const View body_ = body ? body() : View();
    Ctx ctx{t, {}, std::make_shared<Env>()};
    if (!root) {
        root = std::make_unique<Element>(this);
        ++creating;
        reconcile(*root, Group({body_}), ctx);
        --creating;
    } else {
        reconcile(*root, Group({body_}), ctx);
    }
    if (settling) finishAll(*root);
    updating = false;
    layout();
    runHooks();
    needsPaint();
    startFrames();
    while (!deferred.empty()) {
        const Transaction next = deferred.front();
        deferred.erase(deferred.begin());
        update(next);
    }
}

namespace {

void collectPreference(Element& e, const PreferenceKey& key, double& value, bool& any) {
    if (e.leaving) return;
    if (e.kind == Kind::preference) {
        const auto& d = e.node().as<PreferenceData>();
        if (d.key.name == key.name) {
            value = any ? (key.reduce ? key.reduce(value, d.value) : d.value) : d.value;
            any = true;
        }
    }
    for (auto& c : e.children) collectPreference(*c, key, value, any);
}

bool findTruncation(Element& e) {
    if (e.kind == Kind::text) return e.text->truncated();
    for (auto& c : e.children)
        if (!c->leaving && findTruncation(*c)) return true;
    return false;
}

void afterLayout(Element& e, Runtime& rt) {
    switch (e.kind) {
        case Kind::onPreference: {
            const auto& d = e.node().as<OnPreferenceData>();
            double v = d.key.defaultValue;
            bool any = false;
            for (auto& c : e.children) collectPreference(*c, d.key, v, any);
            if (!(v == e.lastPreference)) {
                e.lastPreference = v;
                rt.hooks.push_back([fn = d.fn, v] { fn(v); });
            }
            break;
        }
        case Kind::onGeometry: {
            const QRectF g = e.frame.translated(rt.origin);
            if (!e.hasGeometry || g != e.lastGeometry) {
                e.hasGeometry = true;
                e.lastGeometry = g;
                rt.hooks.push_back([fn = e.node().as<std::function<void(const QRectF&)>>(), g] { fn(g); });
            }
            break;
        }
        case Kind::onTruncation: {
            const int t = findTruncation(e) ? 1 : 0;
            if (t != e.lastTruncation) {
                e.lastTruncation = t;
                rt.hooks.push_back([fn = e.node().as<std::function<void(bool)>>(), t] { fn(t == 1); });
            }
            break;
        }
        default:
            break;
    }
    for (auto& c : e.children)
        if (!c->leaving) afterLayout(*c, rt);
}

}  // namespace

void Runtime::layout() {
    if (!root) return;
    ++pass;
    const QSizeF s = sizeThatFits(*root, {proposal.width(), proposal.height()});
    laidOut = s;
    place(*root, QRectF(QPointF(0, 0), s));
    afterLayout(*root, *this);
}

void Runtime::runHooks() {
    // Values that flow back after layout may change the model; a few more passes let them settle,
    // and whatever still changes after that waits for the next turn.
    static int depth = 0;
    ++depth;
    for (int round = 0; round < 4 && !hooks.empty(); ++round) {
        std::vector<std::function<void()>> run;
        run.swap(hooks);
        for (auto& fn : run) fn();
        if (changesPending() && !updating && depth <= 3) flushChanges();
    }
    --depth;
}

void Runtime::needsPaint() {
    addDirty(QRectF(QPointF(0, 0), laidOut));
    if (stage->onNeedsPaint) stage->onNeedsPaint();
}

void Runtime::addDirty(const QRectF& r) {
    if (r.isEmpty() && r.width() <= 0 && r.height() <= 0) return;
    const QRectF grown = r.adjusted(-32, -32, 32, 32);
    dirty = dirty.isEmpty() ? grown : dirty.united(grown);
}

void Runtime::startFrames() {
    if (!root || settling) return;
    if (anyAnimating(*root, now)) frameClock::request(this);
}

namespace {

bool movesItself(Element& e) {
    for (auto& m : e.motions)
        if (m.active()) return true;
    if (e.transition || e.change || e.leaving) return true;
    return e.kind == Kind::symbol && e.env && e.env->symbolEffect == SymbolEffect::pulse;
}

// Marks the areas of everything that moves by itself; a moving subtree is covered by its bounds.
void markMoving(Element& e, Runtime& rt) {
    if (movesItself(e)) {
        rt.addDirty(visualBounds(e));
        return;
    }
    for (auto& c : e.children) markMoving(*c, rt);
}

}  // namespace

bool Runtime::frame() {
    if (!root) return false;
    now = clock();
    markMoving(*root, *this);
    if (!everyFrame.empty()) ++updates;
    // By index: rebuilding one timeline may add or remove others (removal also drops them from the list).
    for (size_t i = 0; i < everyFrame.size(); ++i) {
        Element* e = everyFrame[i];
        e->timelineDate = ostrel::timeSource().wallTime();
        addDirty(visualBounds(*e));
        reconcile(*e, e->view, Ctx{Transaction{}, {}, e->env ? e->env : std::make_shared<Env>()});
    }
    sweep(*root);
    const bool moving = anyAnimating(*root, now);
    layout();
    runHooks();
    markMoving(*root, *this);
    for (Element* e : everyFrame) addDirty(visualBounds(*e));
    if (stage->onNeedsPaint) stage->onNeedsPaint();
    return moving;
}

Stage::Stage(std::function<View()> body, QSizeF size) : rt_(std::make_unique<Runtime>(this)) {
    rt_->body = std::move(body);
    rt_->proposal = size;
    Runtime* rt = rt_.get();
    rt_->updaterId = addUpdater([rt](const Transaction& t) { rt->update(t); });
    rt_->update(Transaction{});
}

Stage::~Stage() = default;

void Stage::setSize(QSizeF size) {
    rt_->proposal = size;
    ++rt_->updates;
    rt_->layout();
    rt_->runHooks();
    rt_->needsPaint();
}

void Stage::setOrigin(QPointF origin) {
    rt_->origin = origin;
    rt_->layout();
    rt_->runHooks();
}
QPointF Stage::origin() const {
    return rt_->origin;
}

void Stage::update(const Transaction& t) {
    rt_->update(t);
}

void Stage::settle() {
    if (!rt_->root) return;
    rt_->settling = true;
    finishAll(*rt_->root);
    rt_->update(Transaction{});
    rt_->settling = false;
    frameClock::forget(rt_.get());
}

bool Stage::animating() const {
    return rt_->root && anyAnimating(*rt_->root, rt_->clock());
}

QSizeF Stage::size() const {
    return rt_->laidOut;
}

void Stage::paint(QPainter& p, double scale) {
    if (!rt_->root) return;
    rt_->now = rt_->clock();
    paintTree(*rt_->root, p, scale);
}

QImage Stage::image(double scale) {
    const QSizeF s = rt_->laidOut;
    QImage img(std::max(1, static_cast<int>(std::ceil(s.width() * scale - 1e-6))),
               std::max(1, static_cast<int>(std::ceil(s.height() * scale - 1e-6))),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paint(p, scale);
    return img;
}

QRectF Stage::takeDirty() {
    const QRectF d = rt_->dirty;
    rt_->dirty = QRectF();
    return d;
}

namespace {

Element* findTag(Element& e, const QString& tag) {
    if (e.kind == Kind::tag && e.node().as<QString>() == tag) return &e;
    for (auto& c : e.children)
        if (Element* f = findTag(*c, tag)) return f;
    return nullptr;
}

double transitionValue(Element& e, int field, double now) {
    if (!e.transition) return field == TransitionState::opacity || field == TransitionState::scale ? 1 : 0;
    return e.transition->value(field, now);
}

}  // namespace

std::optional<Probe> Stage::query(const QString& tag) const {
    if (!rt_->root) return std::nullopt;
    Element* e = findTag(*rt_->root, tag);
    if (!e) return std::nullopt;
    Probe probe;
    Element* target = activeChild(*e);
    const QRectF f = target ? target->frame : e->frame;
    probe.global = f.translated(rt_->origin);
    Element* parent = e->parent;
    while (parent && parent->parent && parent->frame == e->frame) parent = parent->parent;
    probe.local = parent ? f.translated(-parent->frame.topLeft()) : f;
    const double now = rt_->clock();
    for (Element* a = e; a; a = a->parent) {
        probe.opacity *= transitionValue(*a, TransitionState::opacity, now);
        probe.scale *= transitionValue(*a, TransitionState::scale, now);
        probe.blur += transitionValue(*a, TransitionState::blur, now);
        if (a->kind == Kind::opacity) probe.opacity *= std::clamp(a->p(0), 0.0, 1.0);
        if (a->kind == Kind::scale) probe.scale *= a->p(0);
        if (a->kind == Kind::blur) probe.blur += a->p(0);
        if (a->leaving) probe.leaving = true;
        if (a->kind == Kind::hitTesting && !a->node().as<bool>()) probe.hitTestable = false;
    }
    if (probe.leaving) probe.hitTestable = false;
    probe.truncated = findTruncation(*e);
    return probe;
}

QImage render(const View& view, double width, double scale) {
    Stage stage([view] { return view; }, QSizeF(width, unset));
    stage.settle();
    const double height = stage.size().height();
    QImage img(std::max(1, static_cast<int>(std::ceil(width * scale - 1e-6))),
               std::max(1, static_cast<int>(std::ceil(height * scale - 1e-6))),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    stage.paint(p, scale);
    return img;
}

}  // namespace kit
