// Building view values: leaves, containers and modifiers.
#include "island/kit/view.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "island/kit/node.h"

namespace kit {
namespace {

// Builds every node that the functions below return. The node can change only until the last line;
// from then on a View holds it as shared_ptr<const Node>. A modifier therefore never edits its
// view: it makes a new node above the old one, and one subtree can sit in several trees at once.
View make(Kind k, std::vector<View> children, std::vector<double> params = {},
          std::shared_ptr<const void> data = {}) {
    auto n = std::make_shared<Node>();
    n->kind = k;
    n->children = std::move(children);
    n->params = std::move(params);
    n->data = std::move(data);
    return View(std::move(n));
}

// Stores a modifier's typed value behind a void pointer. The shared_ptr still destroys it as a T,
// but the type can't be read back from the pointer, so a reader must ask for exactly the type
// passed here: AnyValue for id, double for priority. Changing an argument's type at a call below
// means changing its reader too.
template <class T>
std::shared_ptr<const void> payload(T value) {
    return std::make_shared<const T>(std::move(value));
}

View shapeView(const Shape& s, const Paint& p, ShapeMode mode, const StrokeStyle& style) {
    return make(Kind::shape, {}, {}, payload(ShapeData{s, p, mode, style}));
}

// A modifier on a group applies to each of its elements, so that the group stays a group for the
// container it is in.
View wrap(const View& base, Kind k, std::vector<double> params = {}, std::shared_ptr<const void> data = {}) {
    // The node must not be null. The View constructors built on make() guarantee that; the
    // explicit one taking a node pointer leaves it to the caller.
    const Node& n = *base.node();
    if (n.kind != Kind::group) return make(k, {base}, std::move(params), std::move(data));
    std::vector<View> each;
    each.reserve(n.children.size());
    // Recursion reaches groups inside groups, so the modifier ends up on the innermost elements.
    // Params are copied because each element needs its own vector, while the payload is one object
    // shared by them all. An empty group comes back as an empty group and the modifier vanishes.
    for (const View& c : n.children) each.push_back(wrap(c, k, params, data));
    return make(Kind::group, std::move(each));
}

// The two-view counterpart of wrap(), for overlay, background and mask. The children's order is
// fixed: the decorated view first, the decoration second. On a group, each element gets its own
// decoration node pointing to the same other view, so a background on a group of three yields
// three backgrounds, not one behind them all.
View decorate(const View& base, Kind k, const View& other, std::shared_ptr<const void> data) {
    const Node& n = *base.node();
    if (n.kind != Kind::group) return make(k, {base, other}, {}, std::move(data));
    std::vector<View> each;
    each.reserve(n.children.size());
    for (const View& c : n.children) each.push_back(decorate(c, k, other, data));
    return make(Kind::group, std::move(each));
}

// Each environment modifier starts from a fresh patch and sets one field. Chained calls nest
// instead of merging: v.font(f).foreground(p) is an env node for the paint around an env node for
// the font.
EnvPatch patch() {
    return {};
}

// Frame lengths: negative ones become 0 and non-finite ones (except an infinite maximum) unset.
double frameLength(double v, bool maximum, [[maybe_unused]] const char* name) {
    // Unset has to pass before the finite test, so that leaving a length out never warns. Infinity
    // is kept only for the two maximums; as a plain width it becomes unset below.
    if (!isSet(v) || (maximum && v == infinity)) return v;
    // This comes before the sign test, so negative infinity ends as unset, while -5 ends as 0.
    if (!std::isfinite(v)) {
#ifndef NDEBUG
        qWarning("kit: frame %s is not finite; treated as unset", name);
#endif
        return unset;
    }
    if (v < 0) {
#ifndef NDEBUG
        qWarning("kit: frame %s %g is negative; clamped to 0", name, v);
#endif
        return 0;
    }
    return v;
}

}  // namespace

// A kind not listed gives false. That covers padding, frame, offset, fixedSize, overlay,
// background and mask, as well as group, the stacks and plain leaves such as text. Because of the
// default case, compilers usually don't warn when a new Kind is missing here, so decide its answer
// by hand when adding one.
bool isPassThrough(Kind k) {
    switch (k) {
        case Kind::priority:
        case Kind::zIndex:
        case Kind::opacity:
        case Kind::scale:
        case Kind::rotation:
        case Kind::blur:
        case Kind::shadow:
        case Kind::clip:
        case Kind::blend:
        case Kind::env:
        case Kind::id:
        case Kind::tag:
        case Kind::transition:
        case Kind::contentTransition:
        case Kind::symbolEffect:
        case Kind::animValue:
        case Kind::animScope:
        case Kind::scopeEnd:
        case Kind::onAppear:
        case Kind::onDisappear:
        case Kind::onChange:
        case Kind::onGeometry:
        case Kind::preference:
        case Kind::onPreference:
        case Kind::onTruncation:
        case Kind::hitTesting:
        case Kind::contentShape:
        case Kind::tap:
        case Kind::drag:
        case Kind::hover:
        case Kind::menu:
        case Kind::drop:
        case Kind::dragOut:
        case Kind::tooltip:
        case Kind::matched:
        case Kind::accessibility:
        // Stateful, memo and timeline nodes are created without children and hold a body function
        // instead, yet they count as pass-through. GeometryReader also holds a body but is not
        // listed, so it gives false.
        case Kind::stateful:
        case Kind::memo:
        case Kind::timeline:
        case Kind::button:
            return true;
        default:
            return false;
    }
}

// Like the other simple factories, this sets both sides alike, so the view leaves the way it came.
// Fields left alone keep their neutral defaults, which lets combined() stack several effects.
Transition Transition::opacity() {
    Transition t;
    t.insertion.opacity = t.removal.opacity = 0;
    return t;
}

Transition Transition::scale(double s, UnitPoint anchor) {
    Transition t;
    t.insertion.scale = t.removal.scale = s;
    t.insertion.anchor = t.removal.anchor = anchor;
    return t;
}

// Displacement is in fractions of the view's own size, negative towards the top and leading edges.
// Edge::top gives moveY = -1, so a view 40 high starts, or ends, 40 above its resting place.
Transition Transition::move(Edge edge) {
    Transition t;
    double x = 0, y = 0;
    switch (edge) {
        case Edge::top:
            y = -1;
            break;
        case Edge::bottom:
            y = 1;
            break;
        case Edge::leading:
            x = -1;
            break;
        case Edge::trailing:
            x = 1;
            break;
    }
    t.insertion.moveX = t.removal.moveX = x;
    t.insertion.moveY = t.removal.moveY = y;
    return t;
}

Transition Transition::offset(double x, double y) {
    Transition t;
    t.insertion.offsetX = t.removal.offsetX = x;
    t.insertion.offsetY = t.removal.offsetY = y;
    return t;
}

Transition Transition::blur(double radius) {
    Transition t;
    t.insertion.blur = t.removal.blur = radius;
    return t;
}

// Factors multiply and distances add, so a neutral b changes nothing. Opacities 0.5 and 0.5 give
// 0.25; a move from the top with one from the leading edge gives (-1, -1), a diagonal.
static TransitionEffect combine(TransitionEffect a, const TransitionEffect& b) {
    a.opacity *= b.opacity;
    // The anchor is taken only from an effect that really scales. Otherwise combining a
    // corner-anchored scale with a plain opacity would reset its anchor to the default centre.
    // When both scale, the product uses b's anchor.
    if (b.scale != 1) {
        a.scale *= b.scale;
        a.anchor = b.anchor;
    }
    a.offsetX += b.offsetX;
    a.offsetY += b.offsetY;
    a.moveX += b.moveX;
    a.moveY += b.moveY;
    a.blur += b.blur;
    return a;
}

Transition Transition::combined(const Transition& o) const {
    Transition t = *this;
    t.insertion = combine(insertion, o.insertion);
    t.removal = combine(removal, o.removal);
    // This transition's own animation wins and the other's only fills a gap, decided separately
    // for insertion and removal.
    if (t.insertionAnimation.isNone()) t.insertionAnimation = o.insertionAnimation;
    if (t.removalAnimation.isNone()) t.removalAnimation = o.removalAnimation;
    return t;
}

// Takes the insertion half of one and the removal half of the other, each with its animation; the
// remaining halves are dropped.
Transition Transition::asymmetric(const Transition& in, const Transition& out) {
    Transition t;
    t.insertion = in.insertion;
    t.insertionAnimation = in.insertionAnimation;
    t.removal = out.removal;
    t.removalAnimation = out.removalAnimation;
    return t;
}

// Overwrites the animation of both sides. For different timings, set them before joining:
// asymmetric(a.animation(x), b.animation(y)) keeps x and y, while calling animation() on the
// result replaces both.
Transition Transition::animation(const Animation& a) const {
    Transition t = *this;
    t.insertionAnimation = t.removalAnimation = a;
    return t;
}

// Even a default View has a node, of kind empty, so modifiers can be applied to it without a null
// check.
View::View() : View(make(Kind::empty, {})) {}
View::View(const Color& c) : View(shapeView(Shape::rectangle(), c, ShapeMode::fill, {})) {}
View::View(const Shape& s) : View(shapeView(s, Paint(), ShapeMode::fill, {})) {}

View View::padding(double all) const {
    return padding(allEdges, all);
}
// The edges are bit flags that can be joined: topEdge | leadingEdge with 8 sets those two insets
// to 8 and leaves the others at the Insets default.
View View::padding(unsigned edges, double l) const {
    Insets in;
    if (edges & topEdge) in.top = l;
    if (edges & leadingEdge) in.leading = l;
    if (edges & bottomEdge) in.bottom = l;
    if (edges & trailingEdge) in.trailing = l;
    return padding(in);
}
View View::padding(const Insets& in) const {
    std::vector<double> v(PaddingSlot::count);
    v[PaddingSlot::top] = in.top;
    v[PaddingSlot::leading] = in.leading;
    v[PaddingSlot::bottom] = in.bottom;
    v[PaddingSlot::trailing] = in.trailing;
    return wrap(*this, Kind::padding, std::move(v));
}
// All eight lengths go through frameLength(), so -5 is stored as 0. Only the two maximums pass
// true, which lets them stay infinite.
View View::frame(const Frame& f) const {
    std::vector<double> v(FrameSlot::count);
    v[FrameSlot::width] = frameLength(f.width, false, "width");
    v[FrameSlot::height] = frameLength(f.height, false, "height");
    v[FrameSlot::minWidth] = frameLength(f.minWidth, false, "minWidth");
    v[FrameSlot::idealWidth] = frameLength(f.idealWidth, false, "idealWidth");
    v[FrameSlot::maxWidth] = frameLength(f.maxWidth, true, "maxWidth");
    v[FrameSlot::minHeight] = frameLength(f.minHeight, false, "minHeight");
    v[FrameSlot::idealHeight] = frameLength(f.idealHeight, false, "idealHeight");
    v[FrameSlot::maxHeight] = frameLength(f.maxHeight, true, "maxHeight");
    return wrap(*this, Kind::frame, std::move(v), payload(f.alignment));
}
View View::frame(double w, double h, Alignment a) const {
    Frame f;
    f.width = w;
    f.height = h;
    f.alignment = a;
    return frame(f);
}
// Shares Kind::offset and its slots with relativeOffset(). The vector starts zeroed, so each call
// leaves the other's pair at 0. Using both on a view nests two offset nodes.
View View::offset(double x, double y) const {
    std::vector<double> v(OffsetSlot::count);
    v[OffsetSlot::x] = x;
    v[OffsetSlot::y] = y;
    return wrap(*this, Kind::offset, std::move(v));
}
// Fractions of the view's own size: x = 0.5 on a view 100 wide moves it by 50.
View View::relativeOffset(double x, double y) const {
    std::vector<double> v(OffsetSlot::count);
    v[OffsetSlot::fractionX] = x;
    v[OffsetSlot::fractionY] = y;
    return wrap(*this, Kind::offset, std::move(v));
}
View View::fixedSize(bool h, bool v) const {
    return wrap(*this, Kind::fixedSize, {}, payload(FixedSizeData{h, v}));
}
View View::layoutPriority(double p) const {
    return wrap(*this, Kind::priority, {}, payload(p));
}
View View::overlay(const View& over, Alignment a) const {
    return decorate(*this, Kind::overlay, over, payload(a));
}
View View::background(const View& under, Alignment a) const {
    return decorate(*this, Kind::background, under, payload(a));
}
View View::zIndex(double z) const {
    return wrap(*this, Kind::zIndex, {}, payload(z));
}

View View::opacity(double o) const {
    std::vector<double> v(OpacitySlot::count);
    v[OpacitySlot::value] = o;
    return wrap(*this, Kind::opacity, std::move(v));
}
View View::scaleEffect(double s, UnitPoint anchor) const {
    return scaleEffect(s, s, anchor);
}
View View::scaleEffect(double sx, double sy, UnitPoint anchor) const {
    std::vector<double> v(ScaleSlot::count);
    v[ScaleSlot::x] = sx;
    v[ScaleSlot::y] = sy;
    return wrap(*this, Kind::scale, std::move(v), payload(AnchorData{anchor}));
}
View View::rotationEffect(double degrees, UnitPoint anchor) const {
    std::vector<double> v(RotationSlot::count);
    v[RotationSlot::degrees] = degrees;
    return wrap(*this, Kind::rotation, std::move(v), payload(AnchorData{anchor}));
}
View View::blur(double radius) const {
    std::vector<double> v(BlurSlot::count);
    v[BlurSlot::radius] = radius;
    return wrap(*this, Kind::blur, std::move(v));
}
// The colour is split into four numbers beside the radius and offsets, so this node has params
// only and no payload.
View View::shadow(const Color& c, double radius, double x, double y) const {
    std::vector<double> v(ShadowSlot::count);
    v[ShadowSlot::red] = c.r;
    v[ShadowSlot::green] = c.g;
    v[ShadowSlot::blue] = c.b;
    v[ShadowSlot::alpha] = c.a;
    v[ShadowSlot::radius] = radius;
    v[ShadowSlot::x] = x;
    v[ShadowSlot::y] = y;
    return wrap(*this, Kind::shadow, std::move(v));
}
View View::clipShape(const Shape& s) const {
    return wrap(*this, Kind::clip, {}, payload(s));
}
View View::clipped() const {
    return clipShape(Shape::rectangle());
}
View View::blendMode(BlendMode m) const {
    return wrap(*this, Kind::blend, {}, payload(m));
}
View View::mask(const View& shape, Alignment a) const {
    return decorate(*this, Kind::mask, shape, payload(a));
}

View View::foreground(const Paint& p) const {
    EnvPatch e = patch();
    e.foreground = p;
    return wrap(*this, Kind::env, {}, payload(e));
}
View View::font(const Font& f) const {
    EnvPatch e = patch();
    e.font = f;
    return wrap(*this, Kind::env, {}, payload(e));
}
View View::lineLimit(int lines) const {
    EnvPatch e = patch();
    e.lineLimit = lines;
    return wrap(*this, Kind::env, {}, payload(e));
}
View View::truncationMode(TruncationMode m) const {
    EnvPatch e = patch();
    e.truncation = m;
    return wrap(*this, Kind::env, {}, payload(e));
}
View View::multilineTextAlignment(TextAlign a) const {
    EnvPatch e = patch();
    e.align = a;
    return wrap(*this, Kind::env, {}, payload(e));
}
View View::minimumScaleFactor(double f) const {
    EnvPatch e = patch();
    e.minimumScale = f;
    return wrap(*this, Kind::env, {}, payload(e));
}
View View::tracking(double points) const {
    EnvPatch e = patch();
    e.tracking = points;
    return wrap(*this, Kind::env, {}, payload(e));
}
View View::lineSpacing(double points) const {
    EnvPatch e = patch();
    e.lineSpacing = points;
    return wrap(*this, Kind::env, {}, payload(e));
}
View View::textSelection(bool enabled) const {
    EnvPatch e = patch();
    e.selectable = enabled;
    return wrap(*this, Kind::env, {}, payload(e));
}

View View::id(const AnyValue& v) const {
    // Unlike wrap(), a group can't give all its elements the same id, since siblings would then
    // share one identity. This path handles groups itself.
    if (node_->kind != Kind::group) return make(Kind::id, {*this}, {}, payload(v));
    // Each element of a group keeps an identity of its own under the group's id.
    std::vector<View> each;
    each.reserve(node_->children.size());
    for (size_t i = 0; i < node_->children.size(); ++i) {
        const View& c = node_->children[i];
        // The child's own id counts only when it is the child's outermost node; otherwise its
        // index is used. Indices follow position: inserting an element in front turns (v, 0) into
        // (v, 1) for the one that was first.
        const AnyValue own = c.node()->kind == Kind::id ? c.node()->as<AnyValue>() : AnyValue(i);
        // Applying id "k" to elements with ids 7 and 9 gives ("k", 7) and ("k", 9). A nested group
        // at index 1 recurses with ("k", 1), so its first element without an id becomes (("k", 1),
        // 0).
        each.push_back(c.id(AnyValue(std::pair<AnyValue, AnyValue>(v, own))));
    }
    return Group(std::move(each));
}
View View::tag(const QString& t) const {
    return wrap(*this, Kind::tag, {}, payload(t));
}
View View::transition(const Transition& t) const {
    return wrap(*this, Kind::transition, {}, payload(t));
}
View View::contentTransition(ContentTransition t) const {
    return wrap(*this, Kind::contentTransition, {}, payload(t));
}
// The trigger stays default here, as this effect depends on active; symbolBounce() does the
// reverse, with active fixed to true and the trigger carrying the change.
View View::symbolEffect(SymbolEffect e, bool active) const {
    return wrap(*this, Kind::symbolEffect, {}, payload(SymbolEffectData{e, active, {}}));
}
View View::symbolBounce(const AnyValue& trigger) const {
    return wrap(*this, Kind::symbolEffect, {},
                payload(SymbolEffectData{SymbolEffect::bounce, true, trigger}));
}
View View::animation(const Animation& a, const AnyValue& value) const {
    return wrap(*this, Kind::animValue, {}, payload(AnimValueData{a, value}));
}
// Brackets what body adds: scopeEnd goes round the original view, body puts its modifiers on that,
// and animScope goes round the result. Read from outside in, the scope covers the nodes between
// animScope and scopeEnd. On a group, each element gets its own pair of brackets. Body runs at
// once, during this call, and must not be an empty function.
View View::animationScope(const Animation& a, const std::function<View(const View&)>& body) const {
    return wrap(body(wrap(*this, Kind::scopeEnd)), Kind::animScope, {}, payload(AnimScopeData{a}));
}

// On a group, the hook is attached to each element: three elements carry three hooks sharing one
// function, and an empty group carries none. The same holds for the other callbacks below that go
// through wrap().
View View::onAppear(std::function<void()> fn) const {
    return wrap(*this, Kind::onAppear, {}, payload(std::move(fn)));
}
View View::onDisappear(std::function<void()> fn) const {
    return wrap(*this, Kind::onDisappear, {}, payload(std::move(fn)));
}
View View::onChange(const AnyValue& value, std::function<void()> fn) const {
    return wrap(*this, Kind::onChange, {}, payload(ChangeData{value, std::move(fn)}));
}
View View::onGeometry(std::function<void(const QRectF&)> fn) const {
    return wrap(*this, Kind::onGeometry, {}, payload(std::move(fn)));
}
View View::preference(const PreferenceKey& key, double value) const {
    return wrap(*this, Kind::preference, {}, payload(PreferenceData{key, value}));
}
View View::onPreferenceChange(const PreferenceKey& key, std::function<void(double)> fn) const {
    return wrap(*this, Kind::onPreference, {}, payload(OnPreferenceData{key, std::move(fn)}));
}
View View::onTruncation(std::function<void(bool)> fn) const {
    return wrap(*this, Kind::onTruncation, {}, payload(std::move(fn)));
}

View View::allowsHitTesting(bool enabled) const {
    return wrap(*this, Kind::hitTesting, {}, payload(enabled));
}
View View::contentShape(const Shape& s) const {
    return wrap(*this, Kind::contentShape, {}, payload(s));
}
View View::onTapGesture(std::function<void()> fn, int count) const {
    // A count below 1 is raised to 1, so 0 means a single tap.
    return wrap(*this, Kind::tap, {}, payload(TapData{std::move(fn), count < 1 ? 1 : count}));
}
View View::gesture(const DragGesture& g) const {
    return wrap(*this, Kind::drag, {}, payload(DragData{g, false}));
}
// Same kind and data as gesture(); only the flag tells the two apart.
View View::simultaneousGesture(const DragGesture& g) const {
    return wrap(*this, Kind::drag, {}, payload(DragData{g, true}));
}
View View::onHover(std::function<void(bool)> fn) const {
    return wrap(*this, Kind::hover, {}, payload(std::move(fn)));
}
View View::contextMenu(std::vector<MenuItem> items) const {
    return wrap(*this, Kind::menu, {}, payload(std::move(items)));
}
// The header lets targeted be left out, so the stored function can be empty; calling an empty
// std::function throws.
View View::onDrop(std::function<bool(const QList<QUrl>&, QPointF)> perform,
                  std::function<void(bool)> targeted) const {
    return wrap(*this, Kind::drop, {}, payload(DropData{std::move(perform), std::move(targeted)}));
}
View View::tooltip(const QString& text) const {
    return wrap(*this, Kind::tooltip, {}, payload(text));
}
View View::matchedGeometry(const AnyValue& id) const {
    return wrap(*this, Kind::matched, {}, payload(id));
}
View View::onDragOut(std::function<QMimeData*()> fn) const {
    return wrap(*this, Kind::dragOut, {}, payload(std::move(fn)));
}

View Text(const QString& text) {
    return Text(std::vector<TextSpan>{TextSpan{text}});
}
View Text(std::vector<TextSpan> spans) {
    return make(Kind::text, {}, {}, payload(TextData{std::move(spans)}));
}
View Image(const QImage& image, ImageFit fit, bool smooth) {
    return make(Kind::image, {}, {}, payload(ImageData{image, fit, smooth}));
}
View Symbol(const QString& name) {
    return make(Kind::symbol, {}, {}, payload(SymbolData{name}));
}
View Spacer(double minLength) {
    std::vector<double> v(SpacerSlot::count);
    // Unset and 0 differ: Spacer() gets the default of 8, Spacer(0) may shrink to nothing, and
    // Spacer(-4) is raised to 0.
    v[SpacerSlot::minLength] = isSet(minLength) ? std::max(0.0, minLength) : defaultSpacing;
    return make(Kind::spacer, {}, std::move(v));
}
View EmptyView() {
    return View();
}
View Fill(const Shape& s, const Paint& p) {
    return shapeView(s, p, ShapeMode::fill, {});
}
View Stroke(const Shape& s, const Paint& p, const StrokeStyle& st) {
    return shapeView(s, p, ShapeMode::stroke, st);
}
View StrokeBorder(const Shape& s, const Paint& p, const StrokeStyle& st) {
    return shapeView(s, p, ShapeMode::strokeBorder, st);
}

// Children are stored as given. A Group among them stays one child here and is not flattened, and
// spacing is kept without clamping.
View VStack(std::vector<View> children, double spacing, HAlign a) {
    std::vector<double> v(StackSlot::count);
    v[StackSlot::spacing] = spacing;
    return make(Kind::vstack, std::move(children), std::move(v), payload(a));
}
View HStack(std::vector<View> children, double spacing, VAlign a) {
    std::vector<double> v(StackSlot::count);
    v[StackSlot::spacing] = spacing;
    return make(Kind::hstack, std::move(children), std::move(v), payload(a));
}
View Grid(std::vector<View> cells, int columns, double columnSpacing, double rowSpacing, Alignment a) {
    std::vector<double> v(GridSlot::count);
    v[GridSlot::columnSpacing] = columnSpacing;
    v[GridSlot::rowSpacing] = rowSpacing;
    // At least one column is stored, so Grid(cells, 0) becomes a single column and the count can
    // be used as a divisor.
    return make(Kind::grid, std::move(cells), std::move(v), payload(GridData{std::max(1, columns), a}));
}
View ZStack(std::vector<View> children, Alignment a) {
    return make(Kind::zstack, std::move(children), {}, payload(a));
}
View Group(std::vector<View> children) {
    return make(Kind::group, std::move(children));
}
View ScrollView(const View& content, bool showsIndicators) {
    return ScrollView(content, Axis::vertical, showsIndicators);
}
View ScrollView(const View& content, Axis axis, bool showsIndicators) {
    return make(Kind::scroll, {content}, {}, payload(ScrollData{axis, showsIndicators}));
}

// The body is only stored; nothing runs here, and the node has no children. As with the three
// builders below, the body is called after this function returns, so it must not hold references
// to the caller's locals.
View Stateful(std::function<View(StateCells&)> body) {
    return make(Kind::stateful, {}, {}, payload(std::move(body)));
}
View Memo(const AnyValue& inputs, std::function<View()> body) {
    return make(Kind::memo, {}, {}, payload(MemoData{inputs, std::move(body)}));
}
View GeometryReader(std::function<View(QSizeF)> body) {
    return make(Kind::geometry, {}, {}, payload(std::move(body)));
}
View TimelineView(Schedule schedule, std::function<View(double)> body) {
    return make(Kind::timeline, {}, {}, payload(TimelineData{schedule, std::move(body)}));
}
// The label travels in the payload, not as a child, because a style receives it together with the
// pressed state and returns the view to show. Modifiers applied to the result go round the whole
// button, not the label.
View Button(const View& label, std::function<void()> action, ButtonStyle style) {
    return make(Kind::button, {}, {}, payload(ButtonData{label, std::move(action), std::move(style)}));
}
View TextField(Binding<QString> text, const QString& placeholder, TextFieldOptions options) {
    return make(Kind::textField, {}, {},
                payload(TextFieldData{std::move(text), placeholder, std::move(options)}));
}

}  // namespace kit
