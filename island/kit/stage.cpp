// The stage: update passes from the transactions, layout, frames from the clock, queries and render.
#include "island/kit/stage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "island/core/main_queue.h"
#include "island/kit/frame_clock.h"
#include "island/kit/input.h"
#include "island/kit/runtime.h"

namespace kit {

// Carries view values through matching, layout and animation to the painter. A write arrives at
// beforeWrite(), which keeps one pending transaction and posts a flush; flush() hands it to
// update(), which matches the body's view with the element tree, and then lays out, runs the
// queued hooks and asks for paint. While something moves, the frame clock calls frame(), which
// marks, lays out and runs hooks once per tick. Stage's size, query and paint calls flush first,
// so they see the latest writes. Hooks run outside code that may remove the stage, so the token or
// the result of runHooks() decides whether members may still be touched.
Element::~Element() {
    timer.cancel();
    rt->forget(this);
}

Runtime::Runtime(Stage* s) : stage(s), input(std::make_unique<Input>()) {}

Runtime::~Runtime() {
    input->tooltipTimer.cancel();
    frameClock::forget(this);
    if (listenerId) removeListener(listenerId);
    // The tree has to go while the other members still live: each element calls forget() as it
    // dies, which uses lists and the input declared after root, and those would otherwise be
    // destroyed before it.
    root.reset();
}

double Runtime::clock() {
    return ostrel::timeSource().monotonic();
}

void Runtime::touch(Element& e) {
    e.changed = stamp;
    // An ancestor that already has this stamp had its own ancestors stamped too, so the climb
    // stops there. This relies on every pass raising stamp before it touches anything.
    for (Element* a = &e; a && a->subtreeChanged != stamp; a = a->parent) a->subtreeChanged = stamp;
}

void Runtime::subtreeRebuilt(Element& e) {
    if (!e.reportsGeometry) return;
    // Only raises the flag, up to the first ancestor that has it. afterLayout() skips subtrees
    // without it, so a hook in a rebuilt part would otherwise not be reached.
    for (Element* a = e.parent; a && !a->reportsGeometry; a = a->parent) a->reportsGeometry = true;
}

void Runtime::forget(Element* e) {
    std::erase(matchedNew, e);
    std::erase(matchedLeaving, e);
    everyFrame.erase(std::remove(everyFrame.begin(), everyFrame.end(), e), everyFrame.end());
    if (input) input->forget(e);
}

void Runtime::update(const Transaction& t, double since) {
    // Matching cannot be entered twice. A nested request waits in deferred and runs after the
    // current update and its hooks, in order of arrival.
    if (updating) {
        deferred.push_back(t);
        return;
    }
    updating = true;
    ++updates;
    ++stamp;
    // Motions start at the time of the write: with a write at 10.000 and a flush at 10.012 they
    // are already 12 ms under way. The real time returns once matching is done.
    now = since >= 0 ? since : clock();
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
    // While settling, motions that this very update started are ended as well.
    if (settling) finishAll(*root);
    // Needs the whole tree matched, because only then are the lists of views that went and came
    // complete.
    pairMatched();
    updating = false;
    now = clock();
    layoutPending = true;
    scheduleFlush();
    applyFocusRequests();
    // False means that a hook removed the stage, and this object with it, so no member may be used
    // from here on.
    if (!runHooks()) return;
    while (!deferred.empty()) {
        const Transaction next = deferred.front();
        deferred.erase(deferred.begin());
        update(next);
    }
}

void Runtime::beforeWrite(const Transaction& t, bool changes) {
    // The model still holds only the earlier writes: take them now if they moved differently. A write
    // that changes nothing joins whatever is pending, and pending writes that changed nothing give way.
    if (pending && (changes || !pendingChanges) && !sameTransaction(*pending, t)) {
        // An animated change followed by a plain one gives two updates, the first from a model
        // that lacks the second write. If the pending writes changed nothing, no update is spent
        // on them.
        if (pendingChanges)
            takePending();
        else
            pending.reset();
    }
    if (!pending) {
        pending = t;
        // Writes that join later keep this time, so the motions of the whole batch start with its
        // first write.
        pendingSince = clock();
        pendingChanges = false;
    }
    pendingChanges = pendingChanges || changes;
    scheduleFlush();
}

void Runtime::takePending() {
    // During an update the writes stay pending; the flush that beforeWrite() posted takes them
    // later.
    if (!pending || updating) return;
    const Transaction t = *pending;
    // Cleared before the update, because its hooks may write again and set a new pending
    // transaction that must survive.
    pending.reset();
    update(t, pendingSince);
}

void Runtime::flush() {
    const auto alive = token();
    // Layout can queue hooks whose writes need another update and layout. Four rounds bound a
    // value that changes with every layout; what remains is left to a posted flush.
    for (int round = 0; round < 4 && (pending || layoutPending); ++round) {
        takePending();
        if (alive.expired()) return;
        if (layoutPending) layoutPass();
        if (alive.expired()) return;
    }
}

void Runtime::scheduleFlush() {
    // Many writes in one turn share a single posted flush.
    if (flushPosted) return;
    flushPosted = true;
    ostrel::post([this, token = std::weak_ptr<int>(alive)] {
        if (token.expired()) return;
        // Reset before flushing, so that writes made during the flush can post the next one.
        flushPosted = false;
        flush();
    });
}

namespace {

void collectPreference(Element& e, const PreferenceKey& key, double& value, bool& any) {
    if (e.leaving) return;
    if (e.kind == Kind::preference) {
        const auto& d = e.node().as<PreferenceData>();
        if (d.key.name == key.name) {
            // The first value found replaces the default instead of being combined with it. With
            // values 3 and 7, a reduce that takes the maximum gives 7, and without a reduce the
            // last in tree order wins. An outer preference comes before those inside it.
            value = any ? (key.reduce ? key.reduce(value, d.value) : d.value) : d.value;
            any = true;
        }
    }
    for (auto& c : e.children) collectPreference(*c, key, value, any);
}

// What a probe reports of the texts and symbols below a view that is not leaving.
void collectContent(const Element& e, Probe& probe) {  // NOLINT(misc-no-recursion)
    // Texts are joined in tree order with nothing between them: "A" and "B" give "AB".
    if (e.kind == Kind::text)
        for (const TextSpan& span : e.node().as<TextData>().spans) probe.text += span.text;
    if (e.kind == Kind::textField) probe.text += e.node().as<TextFieldData>().text.get();
    if (e.kind == Kind::symbol) probe.symbols << e.node().as<SymbolData>().name;
    for (const auto& c : e.children)
        if (!c->leaving) collectContent(*c, probe);
}

bool findTruncation(Element& e) {
    if (e.kind == Kind::text) return e.text->truncated();
    for (auto& c : e.children)
        if (!c->leaving && findTruncation(*c)) return true;
    return false;
}

void afterLayout(Element& e, Runtime& rt) {  // NOLINT(misc-no-recursion)
    if (!e.reportsGeometry) return;
    switch (e.kind) {
        case Kind::onPreference: {
            const auto& d = e.node().as<OnPreferenceData>();
            double v = d.key.defaultValue;
            bool any = false;
            for (auto& c : e.children) collectPreference(*c, d.key, v, any);
            if (!(v == e.lastPreference)) {
                e.lastPreference = v;
                // Hooks are queued, not called, because they may change or remove the tree being
                // walked. The function and value are copied, since the element may be gone by the
                // time they run.
                rt.hooks.push_back([fn = d.fn, v] { fn(v); });
            }
            break;
        }
        case Kind::onGeometry: {
            // The origin is part of the reported rectangle, so moving the stage reports again even
            // when nothing moved inside it.
            const QRectF g = e.frame.translated(rt.origin + stageOffset(e));
            // hasGeometry lets the first report through even when the rectangle equals the initial
            // lastGeometry.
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
    layoutPending = false;
    if (!root) return;
    ++pass;
    ++stamp;
    // Taken out so that it applies to this one layout; a later layout without a new animated
    // change has none.
    const std::optional<Transaction> moves = std::move(geometryAnimation);
    geometryAnimation.reset();
    layoutAnimation = moves ? &*moves : nullptr;
    const QSizeF s = sizeThatFits(*root, {proposal.width(), proposal.height()});
    laidOut = s;
    place(*root, QRectF(QPointF(0, 0), s), {proposal.width(), proposal.height()});
    // The pointer refers to the local above and must not outlive this call.
    layoutAnimation = nullptr;
    reportGeometry(*root);
}

void Runtime::reportGeometry(Element& from) {
    afterLayout(from, *this);
}

void Runtime::layoutPass() {
    layout();
    if (!runHooks()) return;
    needsPaint();
    startFrames();
    updateHover();
}

bool Runtime::runHooks() {
    // Values that flow back may change the model; a few more passes let them settle, and whatever
    // still changes after that waits for the next turn. A hook may even remove the stage.
    static int depth = 0;
    const auto alive = token();
    ++depth;
    for (int round = 0; round < 4 && !hooks.empty(); ++round) {
        // Swapped into a local list: hooks queued meanwhile wait for the next round, and the
        // running function stays alive even if it removes the stage.
        std::vector<std::function<void()>> run;
        run.swap(hooks);
        for (auto& fn : run) {
            fn();
            if (alive.expired()) {
                // depth is shared by nested calls of all stages, so each way out has to lower it
                // again.
                --depth;
                return false;
            }
        }
        // A hook's write leads to an update, which runs hooks again one level deeper. Below the
        // third level writes stay pending, which ends such a chain.
        if (depth <= 3) takePending();
        if (alive.expired()) {
            --depth;
            return false;
        }
    }
    --depth;
    return true;
}

void Runtime::repaint(Element& e) {
    // With the old stamp, touch() could stop at ancestors marked earlier, and this change would go
    // unnoticed above them.
    ++stamp;
    touch(e);
    addDirty(e, visualBounds(e));
    needsPaint();
}

void Runtime::needsPaint() {
    if (stage->onNeedsPaint) stage->onNeedsPaint();
}

void Runtime::addDirty(const QRectF& r) {
    // Skipped only when both sides are zero or less: a line of 100 by 0 is still marked.
    if (r.isEmpty() && r.width() <= 0 && r.height() <= 0) return;
    const QRectF grown = r.adjusted(-32, -32, 32, 32);
    dirty = dirty.isEmpty() ? grown : dirty.united(grown);
}

void Runtime::startFrames() {
    // While frames run, the next one learns by itself whether anything still moves: no walk of the tree.
    if (!root || settling || frameClock::requested(this)) return;
    if (anyAnimating(*root, now)) frameClock::request(this);
}

namespace {

bool movesItself(Element& e) {
    for (auto& m : e.motions)
        if (m.active()) return true;
    if (e.transition || e.change || e.leaving || e.geometry) return true;
    return e.kind == Kind::symbol && e.env && e.env->symbolEffect == SymbolEffect::pulse;
}

// Stamps everything that moves by itself and marks its area; a moving subtree is covered by the
// bounds of its top.
void markMoving(Element& e, Runtime& rt, bool covered) {
    const bool moves = movesItself(e);
    if (moves) {
        rt.touch(e);
        if (!covered) rt.addDirty(e, visualBounds(e));
    }
    for (auto& c : e.children) markMoving(*c, rt, covered || moves);
}

// The frame's first pass in one walk of the tree: marks what moves by itself (as markMoving), drops
// the leaving views whose motions ended and learns whether anything still moves (as anyAnimating).
bool markSweepAndCheck(Element& e, Runtime& rt, bool covered) {
    const bool moves = movesItself(e);
    if (moves) {
        rt.touch(e);
        if (!covered) rt.addDirty(e, visualBounds(e));
    }
    // Has to follow movesItself(), because it drops ended motions: a motion that ended since the
    // last tick still needs its final position painted.
    bool moving = animatingItself(e, rt.now);
    auto& ch = e.children;
    for (size_t i = 0; i < ch.size();) {
        Element& c = *ch[i];
        if (leftAt(c, rt.now)) {
            // The area is taken while the view still exists, and the parent is stamped in its
            // place. After the erase the next child sits at i, so i stays.
            rt.addDirty(c, visualBounds(c));
            rt.touch(e);
            ch.erase(ch.begin() + static_cast<long>(i));
            continue;
        }
        // The recursive call stands first, so that a true moving cannot skip the walk of the
        // remaining children.
        moving = markSweepAndCheck(c, rt, covered || moves) || moving;
        ++i;
    }
    return moving;
}

}  // namespace

bool Runtime::frame() {
    // Pending writes go first, so the tick shows them and their motions count.
    takePending();
    if (!root) return false;
    now = clock();
    ++stamp;
    if (!everyFrame.empty()) ++updates;
    // By index: rebuilding one timeline may add or remove others (removal also drops them from the list).
    for (size_t i = 0; i < everyFrame.size(); ++i) {
        Element* e = everyFrame[i];
        e->timelineDate = ostrel::timeSource().wallTime();
        addDirty(*e, visualBounds(*e));
        reconcile(*e, e->view, Ctx{Transaction{}, {}, e->env ? e->env : std::make_shared<Env>()});
        subtreeRebuilt(*e);
    }
    const bool moving = markSweepAndCheck(*root, *this, false);
    layout();
    if (!runHooks()) return false;
    // The sweep marked the areas before layout; this marks them after it, so both the place a view
    // left and the one it reached are repainted.
    markMoving(*root, *this, false);
    for (Element* e : everyFrame) addDirty(*e, visualBounds(*e));
    needsPaint();
    updateHover();
    return moving;
}

Stage::Stage(std::function<View()> body, QSizeF size) : rt_(std::make_unique<Runtime>(this)) {
    rt_->body = std::move(body);
    rt_->proposal = size;
    Runtime* rt = rt_.get();
    // Registered before the first update, so writes made while the body runs are noticed as well.
    // The raw pointer is valid as long as the listener is, because the runtime removes it in its
    // destructor.
    rt_->listenerId = addListener(
        {[rt](const Transaction& t, bool changes) { rt->beforeWrite(t, changes); }, [rt] { rt->flush(); }});
    rt_->update(Transaction{});
    rt_->flush();
}

Stage::~Stage() = default;

void Stage::setSize(QSizeF size) {
    rt_->proposal = size;
    ++rt_->updates;
    ++rt_->stamp;
    // A new size needs only layout; the body is not asked for a new view.
    rt_->layoutPending = true;
    rt_->flush();
}

void Stage::setOrigin(QPointF origin) {
    // Waiting changes are laid out under the old origin first. The layout below then reports the
    // geometry at the new one, and the last flush takes what the hooks wrote.
    rt_->flush();
    rt_->origin = origin;
    rt_->layout();
    if (rt_->runHooks()) rt_->flush();
}
QPointF Stage::origin() const {
    return rt_->origin;
}

void Stage::update(const Transaction& t) {
    // Earlier writes keep their own transaction instead of being swept into t.
    rt_->takePending();
    rt_->update(t);
}

void Stage::settle() {
    rt_->flush();
    if (!rt_->root) return;
    // Until this is cleared, each update ends its motions at once and startFrames() requests
    // nothing. The second update catches whatever finishing the first motions brings about.
    rt_->settling = true;
    ++rt_->stamp;
    finishAll(*rt_->root);
    rt_->update(Transaction{});
    rt_->flush();
    rt_->settling = false;
    frameClock::forget(rt_.get());
}

bool Stage::animating() const {
    rt_->flush();
    return rt_->root && anyAnimating(*rt_->root, rt_->clock());
}

QSizeF Stage::size() const {
    rt_->flush();
    return rt_->laidOut;
}

void Stage::paint(QPainter& p, double scale) {
    rt_->flush();
    if (!rt_->root) return;
    // Set after the flush, so motions are drawn where they are at the moment of painting.
    rt_->now = rt_->clock();
    paintTree(*rt_->root, p, scale);
}

QImage Stage::image(double scale) {
    const QSizeF s = size();
    // Rounds up, but forgives tiny excess: 200.2 pixels give 201, while 200.0000001 give 200. At
    // least one pixel remains, because an image without size cannot be painted on.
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
    // Handing the area over clears it, so a second call returns an empty rectangle until something
    // is marked again.
    rt_->dirty = QRectF();
    return d;
}

namespace {

Element* findTag(Element& e, const QString& tag) {
    // The first match in tree order wins, and leaving views are searched too.
    if (e.kind == Kind::tag && e.node().as<QString>() == tag) return &e;
    for (auto& c : e.children)
        if (Element* f = findTag(*c, tag)) return f;
    return nullptr;
}

double transitionValue(Element& e, int field, double now) {
    // Without a transition the result is neutral: 1 for what query() multiplies, 0 for what it
    // adds.
    if (!e.transition) return field == TransitionState::opacity || field == TransitionState::scale ? 1 : 0;
    return e.transition->value(field, now);
}

}  // namespace

std::optional<Probe> Stage::query(const QString& tag) const {
    rt_->flush();
    if (!rt_->root) return std::nullopt;
    Element* e = findTag(*rt_->root, tag);
    if (!e) return std::nullopt;
    Probe probe;
    Element* target = activeChild(*e);
    const Element& shown = target ? *target : *e;
    const QRectF f = shown.frame.translated(stageOffset(shown));
    probe.global = f.translated(rt_->origin);
    // Wrappers with the same frame as e are climbed over, so local is measured from the first
    // ancestor whose frame differs, or from the root at the latest.
    Element* parent = e->parent;
    while (parent && parent->parent && parent->frame == e->frame) parent = parent->parent;
    probe.local = parent ? f.translated(-(parent->frame.topLeft() + stageOffset(*parent))) : f;
    const double now = rt_->clock();
    // Opacity and scale multiply up to the root while blur adds: 0.5 inside 0.5 gives 0.25.
    // Effects below the tag are not counted.
    for (Element* a = e; a; a = a->parent) {
        probe.opacity *= transitionValue(*a, TransitionState::opacity, now);
        probe.scale *= transitionValue(*a, TransitionState::scale, now);
        probe.blur += transitionValue(*a, TransitionState::blur, now);
        if (a->kind == Kind::opacity) probe.opacity *= std::clamp(a->p(OpacitySlot::value), 0.0, 1.0);
        if (a->kind == Kind::scale) probe.scale *= a->p(ScaleSlot::x);
        if (a->kind == Kind::blur) probe.blur += a->p(BlurSlot::radius);
        if (a->leaving) probe.leaving = true;
        if (a->kind == Kind::hitTesting && !a->node().as<bool>()) probe.hitTestable = false;
    }
    if (probe.leaving) probe.hitTestable = false;
    probe.truncated = findTruncation(*e);
    collectContent(*e, probe);
    return probe;
}

namespace {
// A count, so that a nested render() does not end the state for the outer one; each thread has its
// own.
thread_local int stillDepth = 0;
}  // namespace

bool drawingStill() {
    return stillDepth > 0;
}

QImage render(const View& view, double width, double scale) {
    constexpr double kMaxPixels = 16384;
    struct Still {
        Still() { ++stillDepth; }
        // Runs on exceptions too, so a refused render also lowers the count.
        ~Still() { --stillDepth; }
        Still(const Still&) = delete;
        Still& operator=(const Still&) = delete;
    } still;
    auto refuse = [&](const char* why, double height) {
        throw std::invalid_argument(QStringLiteral("render: %1 (width %2, height %3, scale %4)")
                                        .arg(QLatin1String(why))
                                        .arg(width)
                                        .arg(height)
                                        .arg(scale)
                                        .toStdString());
    };
    // NaN would pass a mere test against zero, hence isfinite.
    if (!std::isfinite(width) || width <= 0) refuse("the width must be a positive number", unset);
    if (!std::isfinite(scale) || scale <= 0) refuse("the scale must be a positive number", unset);
    // With the height left unset, the view chooses its own height for this width.
    Stage stage([view] { return view; }, QSizeF(width, unset));
    stage.settle();
    const double height = stage.size().height();
    if (!std::isfinite(height) || height <= 0) refuse("the view has no height at this width", height);
    // Checked before the image is allocated: 800 wide at scale 20 is 16000 and passes, 9000 at
    // scale 2 is refused.
    if (width * scale > kMaxPixels || height * scale > kMaxPixels) refuse("the image would be too large", height);
    QImage img(static_cast<int>(std::ceil(width * scale - 1e-6)), static_cast<int>(std::ceil(height * scale - 1e-6)),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    stage.paint(p, scale);
    return img;
}

}  // namespace kit
