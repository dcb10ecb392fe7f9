// The inside of a view value: a kind, its children, its animatable numbers and its settings.
#pragma once

#include <cstdint>
#include <optional>

#include "island/kit/view.h"

namespace kit {

enum class Kind : std::uint8_t {
    // leaves
    empty,
    shape,
    text,
    image,
    symbol,
    spacer,
    // containers
    vstack,
    hstack,
    zstack,
    group,
    scroll,
    grid,
    // built on demand
    stateful,
    memo,
    geometry,
    timeline,
    button,
    textField,
    // modifiers with one child (overlay and background: base first)
    frame,
    padding,
    offset,
    fixedSize,
    priority,
    overlay,
    background,
    mask,
    zIndex,
    opacity,
    scale,
    rotation,
    blur,
    shadow,
    clip,
    blend,
    env,
    id,
    tag,
    transition,
    contentTransition,
    symbolEffect,
    animValue,
    animScope,
    scopeEnd,
    onAppear,
    onDisappear,
    onChange,
    onGeometry,
    preference,
    onPreference,
    onTruncation,
    hitTesting,
    contentShape,
    tap,
    drag,
    hover,
    menu,
    drop,
    dragOut,
    tooltip,
    matched,
    accessibility,
};

// Where each kind keeps its animatable numbers: Node::params and Element::p() are indexed by these.
struct FrameSlot {
    enum : size_t { width, height, minWidth, idealWidth, maxWidth, minHeight, idealHeight, maxHeight, count };
};
struct PaddingSlot {
    enum : size_t { top, leading, bottom, trailing, count };
};
// Offsets in points, and in fractions of the view's own width and height.
struct OffsetSlot {
    enum : size_t { x, y, fractionX, fractionY, count };
};
struct StackSlot {
    enum : size_t { spacing, count };
};
struct GridSlot {
    enum : size_t { columnSpacing, rowSpacing, count };
};
struct SpacerSlot {
    enum : size_t { minLength, count };
};
struct OpacitySlot {
    enum : size_t { value, count };
};
struct ScaleSlot {
    enum : size_t { x, y, count };
};
struct RotationSlot {
    enum : size_t { degrees, count };
};
struct BlurSlot {
    enum : size_t { radius, count };
};
struct ShadowSlot {
    enum : size_t { red, green, blue, alpha, radius, x, y, count };
};
// Leaves: the colour they draw in; shapes add their stroke, trim and own animatable values.
struct LeafSlot {
    enum : size_t { red, green, blue, alpha, count };
};
// Texts add their letter spacing.
struct TextSlot {
    enum : size_t { red, green, blue, alpha, tracking, count };
};
struct ShapeSlot {
    enum : size_t { red, green, blue, alpha, strokeWidth, trimFrom, trimTo, shapeValues };
};

struct Node {
    Kind kind = Kind::empty;
    std::vector<View> children;
    std::vector<double> params;  // animatable numbers (leaves get theirs from the environment)
    std::shared_ptr<const void> data;

    template <class T>
    const T& as() const {
        return *static_cast<const T*>(data.get());
    }
};

enum class ShapeMode { fill, stroke, strokeBorder };
struct ShapeData {
    Shape shape;
    Paint paint;
    ShapeMode mode = ShapeMode::fill;
    StrokeStyle stroke;
};
struct TextData {
    std::vector<TextSpan> spans;
};
struct ImageData {
    QImage image;
    ImageFit fit;
    bool smooth;
};
struct SymbolData {
    QString name;
};
struct EnvPatch {
    std::optional<Paint> foreground;
    std::optional<Font> font;
    std::optional<int> lineLimit;
    std::optional<TruncationMode> truncation;
    std::optional<TextAlign> align;
    std::optional<double> minimumScale;
    std::optional<double> tracking;
    std::optional<bool> selectable;
    std::optional<double> lineSpacing;
};
// The environment as a leaf sees it. Unstyled content is white: the island is dark.
struct Env {
    Paint foreground = Color::white();
    Font font;
    int lineLimit = -1;
    TruncationMode truncation = TruncationMode::tail;
    TextAlign align = TextAlign::leading;
    double minimumScale = 1;
    double tracking = 0;
    bool selectable = false;
    double lineSpacing = 0;
    ContentTransition contentTransition = ContentTransition::identity;
    SymbolEffect symbolEffect = SymbolEffect::none;
    bool operator==(const Env&) const = default;
};
struct ScrollData {
    Axis axis;
    bool indicators;
};
struct GridData {
    int columns;
    Alignment alignment;
};
struct FixedSizeData {
    bool h, v;
};
struct AnchorData {
    UnitPoint anchor;
};
struct AnimValueData {
    Animation animation;
    AnyValue value;
};
struct AnimScopeData {
    Animation animation;
};
struct ChangeData {
    AnyValue value;
    std::function<void()> fn;
};
struct PreferenceData {
    PreferenceKey key;
    double value;
};
struct OnPreferenceData {
    PreferenceKey key;
    std::function<void(double)> fn;
};
struct TapData {
    std::function<void()> fn;
    int count;
};
struct DragData {
    DragGesture gesture;
    bool simultaneous;
};
struct DropData {
    std::function<bool(const QList<QUrl>&, QPointF)> perform;
    std::function<void(bool)> targeted;
};
struct MemoData {
    AnyValue inputs;
    std::function<View()> body;
};
struct TimelineData {
    Schedule schedule;
    std::function<View(double)> body;
};
struct ButtonData {
    View label;
    std::function<void()> action;
    ButtonStyle style;
};
struct TextFieldData {
    Binding<QString> text;
    QString placeholder;
    TextFieldOptions options;
};
// What an accessibility modifier says; each modifier sets one of the two.
struct AccessibilityData {
    std::optional<QString> label;
    std::optional<QString> value;
};
struct SymbolEffectData {
    SymbolEffect effect;
    bool active;
    AnyValue trigger;  // bounce
};

// Modifiers with one child that only pass layout through.
bool isPassThrough(Kind k);

}  // namespace kit
