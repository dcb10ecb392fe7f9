// View values: what views are built from, and every modifier the kit offers.
//
// How a view is written: a function of the model returns a tree of these values; the kit matches it
// with the tree it keeps, lays it out, animates the differences and paints it. Model writes reach the
// views through the transactions of transaction.h: all writes of one event-loop turn are laid out and
// painted once, each with its own animation.
//
// Layout: a parent proposes a size, an unset axis asking for the ideal. Stacks size their views by
// layout priority, the least flexible first, and give spacers only what the views leave, so a text
// beside a spacer keeps its line; give a text that should be cut first `.layoutPriority(-1)`. Frames
// clamp negative lengths to 0 and take non-finite ones as unset (a warning in debug builds).
//
// Identity: a child is the same view as before when it has the same kind at the same position among
// its unkeyed siblings, or the same `.id()` (seen through the modifiers above and below it). Traps:
// - Both branches of an `if`/`else` that build the same kind are ONE view to the kit: it animates
//   between them instead of transitioning. Give each branch its own `.id()` to make it a removal and
//   an insertion (with `.transition()` in either order around the id).
// - A modifier on a Group or a ForEach applies to each element; `.id(k)` on one gives each element
//   the id (k, its own id or index).
// - State cells (Stateful) are handed out by order: ask for the same types in the same order on every
//   run; a cell asked for as another type starts again.
//
// Animation: changed numbers (frames, paddings, offsets, colours, opacities, radii...) move with the
// transaction that changed them; a retarget keeps the speed. Frames that move because children came,
// went or changed their content (a text, an image) follow the latest animated change of structure of
// the turn. `.animation(a, value)` and `animationScope` choose an animation for the part below them.
//
// Cost: shadows and blurs keep their drawn layer while nothing below them changes; a custom shape
// (Shape::custom) counts as changed on every update, so keep one out of a shadowed subtree or pass the
// same Shape value each time. A TimelineView with everyFrame rebuilds its body on every frame: keep
// that body small. Views the clip does not show are not drawn, and a scroll view moves its content
// without laying it out again, so long lists are fine.
#pragma once

#include <QImage>
#include <QList>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "island/kit/animation.h"
#include "island/kit/box.h"
#include "island/kit/shape.h"
#include "island/kit/style.h"
#include "island/kit/transaction.h"
#include "island/kit/value.h"

class QMimeData;

namespace kit {

struct Node;

// Insertion and removal looks. Each effect is the displaced state; the resting state is neutral.
struct TransitionEffect {
    double opacity = 1;
    double scale = 1;
    UnitPoint anchor = UnitPoint::center;
    double offsetX = 0, offsetY = 0;
    double moveX = 0, moveY = 0;  // in fractions of the view's own size
    double blur = 0;
};

class Transition {
public:
    static Transition identity() { return {}; }
    static Transition opacity();
    static Transition scale(double scale = 0, UnitPoint anchor = UnitPoint::center);
    static Transition move(Edge edge);
    static Transition offset(double x, double y);
    static Transition blur(double radius);
    // Both sides of other applied on top of these.
    Transition combined(const Transition& other) const;
    static Transition asymmetric(const Transition& insertion, const Transition& removal);
    // The animation this transition runs with (else the transaction's).
    Transition animation(const Animation& a) const;

    TransitionEffect insertion, removal;
    Animation insertionAnimation, removalAnimation;
};

// numeric: digits roll up when the number grows and down when it shrinks; replace: symbols swap by
// shrinking out and growing in.
enum class ContentTransition { identity, opacity, numericUp, numericDown, numeric, replace };
enum class SymbolEffect { none, pulse, bounce };
enum class ImageFit { natural, stretch, fit, fill };
enum class CoordinateSpace { local, global };

struct DragValue {
    QPointF location, startLocation, translation;
    QPointF predictedEndTranslation, predictedEndLocation;
};

struct DragGesture {
    double minimumDistance = 10;
    CoordinateSpace space = CoordinateSpace::local;
    std::function<void(const DragValue&)> onChanged;
    std::function<void(const DragValue&)> onEnded;
};

struct MenuItem {
    QString title;
    std::function<void()> action;
    bool separator = false;
};

struct PreferenceKey {
    QString name;
    double defaultValue = 0;
    std::function<double(double, double)> reduce;  // the later value's share; default: the later wins
};

struct Frame {
    double width = unset, height = unset;
    double minWidth = unset, idealWidth = unset, maxWidth = unset;
    double minHeight = unset, idealHeight = unset, maxHeight = unset;
    Alignment alignment = Alignment::center;
};

class View {
public:
    View();                    // the empty view: no size, draws nothing
    View(const Color& color);  // NOLINT: a colour is a view that fills what it is offered
    View(const Shape& shape);  // NOLINT: a shape filled with the foreground
    explicit View(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    // Layout.
    View padding(double all = 16) const;
    View padding(unsigned edges, double length) const;
    View padding(const Insets& insets) const;
    View frame(const Frame& f) const;
    View frame(double width, double height, Alignment alignment = Alignment::center) const;
    View offset(double x, double y) const;
    // Moves the view by fractions of its own width and height, animated like offset.
    View relativeOffset(double x, double y) const;
    View fixedSize(bool horizontal = true, bool vertical = true) const;
    View layoutPriority(double priority) const;
    View overlay(const View& over, Alignment alignment = Alignment::center) const;
    View background(const View& under, Alignment alignment = Alignment::center) const;
    View zIndex(double z) const;

    // Drawing.
    View opacity(double o) const;
    View scaleEffect(double s, UnitPoint anchor = UnitPoint::center) const;
    View scaleEffect(double sx, double sy, UnitPoint anchor) const;
    View rotationEffect(double degrees, UnitPoint anchor = UnitPoint::center) const;
    View blur(double radius) const;
    View shadow(const Color& color, double radius, double x = 0, double y = 0) const;
    View clipShape(const Shape& shape) const;
    View clipped() const;
    View blendMode(BlendMode mode) const;
    // Shows the view only where `shape` is opaque, by its alpha; shape is laid out over the view like an
    // overlay and takes no input.
    View mask(const View& shape, Alignment alignment = Alignment::center) const;

    // Environment read by texts, symbols and shapes below.
    View foreground(const Paint& paint) const;
    View font(const Font& font) const;
    View lineLimit(int lines) const;
    View truncationMode(TruncationMode mode) const;
    View multilineTextAlignment(TextAlign align) const;
    View minimumScaleFactor(double factor) const;
    View tracking(double points) const;
    // Extra points between the lines of texts below (not above the first or below the last).
    View lineSpacing(double points) const;
    // Texts below can be selected by dragging across them and copied with Ctrl+C.
    View textSelection(bool enabled) const;

    // Identity and animation.
    View id(const AnyValue& id) const;
    View tag(const QString& tag) const;
    View transition(const Transition& t) const;
    View contentTransition(ContentTransition t) const;
    // A repeating effect on the symbols below while active (pulse).
    View symbolEffect(SymbolEffect effect, bool active = true) const;
    // The symbols below bounce once each time trigger differs from the last render's.
    View symbolBounce(const AnyValue& trigger) const;
    // Changes below animate with a when value differs from the last render's.
    View animation(const Animation& a, const AnyValue& value) const;
    // Only the modifiers body adds to its argument take a (the argument keeps the outer animation).
    View animationScope(const Animation& a, const std::function<View(const View&)>& body) const;

    // Lifecycle. Hooks run after the update that caused them, before the turn ends; a hook that
    // writes the model causes one more pass (a few at most in a row).
    View onAppear(std::function<void()> fn) const;
    View onDisappear(std::function<void()> fn) const;
    // Runs when value differs from the last render's value; not for the first.
    View onChange(const AnyValue& value, std::function<void()> fn) const;
    View onGeometry(std::function<void(const QRectF& global)> fn) const;
    View preference(const PreferenceKey& key, double value) const;
    View onPreferenceChange(const PreferenceKey& key, std::function<void(double)> fn) const;
    // Whether a text below was cut at its frame, after each layout that changes it.
    View onTruncation(std::function<void(bool)> fn) const;

    // Interaction.
    View allowsHitTesting(bool enabled) const;
    View contentShape(const Shape& shape) const;
    View onTapGesture(std::function<void()> fn, int count = 1) const;
    View gesture(const DragGesture& g) const;
    View simultaneousGesture(const DragGesture& g) const;
    // Also called when layout or scrolling moves the view from under a still pointer, or under it.
    View onHover(std::function<void(bool)> fn) const;
    View contextMenu(std::vector<MenuItem> items) const;
    // File drops: targeted(bool) while a drag with files is over the view; perform gets the files.
    View onDrop(std::function<bool(const QList<QUrl>&, QPointF)> perform,
                std::function<void(bool)> targeted = {}) const;
    // Dragging out of the view starts a platform drag with the data fn makes.
    View onDragOut(std::function<QMimeData*()> fn) const;
    // Shown by the host after the pointer rests on the view for a moment; hidden when it leaves.
    View tooltip(const QString& text) const;
    // One view in two places: when a view with this id appears in an animated update while another
    // with the same id goes, the new one (with everything inside it) slides and resizes from where the
    // old one was, and the old one goes at once. For a highlight that moves between rows, put
    // `highlight.matchedGeometry(id)` on the selected row only.
    View matchedGeometry(const AnyValue& id) const;
    // What assistive technologies read for this view in place of the texts inside it: its name and
    // its value (a switch's "On"). The view counts as a button when it can be tapped.
    View accessibilityLabel(const QString& label) const;
    View accessibilityValue(const QString& value) const;

    const std::shared_ptr<const Node>& node() const { return node_; }

private:
    std::shared_ptr<const Node> node_;
};

// Leaves. Texts wrap at word boundaries within their width and keep bold and italic runs even on a cut
// last line; monospaced digits (Font::monoDigits) wrap the same way, so give a clock `.lineLimit(1)`.
// Emoji draw from the colour emoji font behind every family.
View Text(const QString& text);
View Text(std::vector<TextSpan> spans);
View Image(const QImage& image, ImageFit fit = ImageFit::natural, bool smooth = true);
// A named symbol drawn from the icon font at the environment's font size; unknown names draw nothing.
View Symbol(const QString& name);
View Spacer(double minLength = unset);
View EmptyView();
View Fill(const Shape& shape, const Paint& paint);
View Stroke(const Shape& shape, const Paint& paint, const StrokeStyle& style = {});
// A stroke drawn inside the shape's edge.
View StrokeBorder(const Shape& shape, const Paint& paint, const StrokeStyle& style = {});

// Containers.
constexpr double defaultSpacing = 8;
View VStack(std::vector<View> children, double spacing = defaultSpacing, HAlign alignment = HAlign::center);
View HStack(std::vector<View> children, double spacing = defaultSpacing, VAlign alignment = VAlign::center);
View ZStack(std::vector<View> children, Alignment alignment = Alignment::center);
View Group(std::vector<View> children);
template <class Item, class IdFn, class BodyFn>
View ForEach(const std::vector<Item>& items, IdFn idOf, BodyFn body) {
    std::vector<View> children;
    children.reserve(items.size());
    for (const auto& item : items) children.push_back(body(item).id(AnyValue(idOf(item))));
    return Group(std::move(children));
}
// An N-column grid: the columns share the offered width equally (open width: the widest cell's ideal),
// each cell is offered its column's width and placed in its row by alignment; groups and ForEach
// inside contribute their elements as cells.
View Grid(std::vector<View> cells, int columns, double columnSpacing = defaultSpacing,
          double rowSpacing = defaultSpacing, Alignment alignment = Alignment::center);
// A scroller along one axis, offered the open length along it; the wheel moves it (a horizontal one
// also takes the vertical wheel). The indicator shows while the content is longer. It takes the
// pointer over its whole frame, so taps between its rows do not reach what lies behind it.
View ScrollView(const View& content, bool showsIndicators = true);
View ScrollView(const View& content, Axis axis, bool showsIndicators = true);

// Views that build their content when the kit asks.
View Stateful(std::function<View(StateCells&)> body);
// Builds body again only when inputs or the environment differ from the last build, or a box of a
// Stateful inside it was written; otherwise the part below stays as it is, unmatched, so a long list
// rebuilds only the rows that changed. Trap: inputs must hold everything else body reads (model
// fields, outside boxes, the clock); what is left out is not redrawn when it changes.
View Memo(const AnyValue& inputs, std::function<View()> body);
View GeometryReader(std::function<View(QSizeF)> body);
enum class TimelineKind { periodic, everyFrame, paused };
struct Schedule {
    TimelineKind kind = TimelineKind::periodic;
    double interval = 1;
    static Schedule periodic(double seconds) { return {TimelineKind::periodic, seconds}; }
    static Schedule everyFrame() { return {TimelineKind::everyFrame, 0}; }
    static Schedule paused() { return {TimelineKind::paused, 0}; }
};
// body gets the wall time of the redraw, seconds since 1970. A changed schedule takes over at once.
View TimelineView(Schedule schedule, std::function<View(double)> body);
using ButtonStyle = std::function<View(const View& label, bool pressed)>;
View Button(const View& label, std::function<void()> action, ButtonStyle style = {});

struct TextFieldOptions {
    // Focus both ways: the field sets it true when clicked and false when it loses the keyboard; set it
    // from code (also in onAppear) to give the field the keyboard or take it away.
    Binding<bool> focus;
    std::function<void()> onSubmit;  // Return
    std::function<void()> onEscape;  // Escape, handled by the owner
    // Sees every key first; returning true consumes it (e.g. Up and Down to move through results,
    // Return or Escape handled otherwise).
    std::function<bool(int qtKey, Qt::KeyboardModifiers modifiers)> onKey;
};
// A single-line field editing text (a box or any getter and setter).
View TextField(Binding<QString> text, const QString& placeholder, TextFieldOptions options = {});

}  // namespace kit
