// Layout by proposal: each parent offers a size (an axis may be open) and places its children with
// the same offers that measured them, so that a placed subtree lays out exactly as it was measured.
#include <algorithm>
#include <cmath>

#include "island/kit/runtime.h"

namespace kit {
namespace {

// NaN never equals itself, so without the second test a NaN axis would never match its own cache
// entry and sizeThatFits would measure again on every call.
bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Replaces each group by its own children, in order and at any depth, so that they become direct
// siblings in the container's layout. Only a child whose own kind is group is opened; a group
// inside another wrapper arrives as that wrapper.
void flatten(Element& e, std::vector<Element*>& out) {
    for (auto& c : e.children) {
        // Skipped here, these never reach kidsOf, so they take neither room nor a gap of spacing.
        if (c->leaving || c->kind == Kind::empty) continue;
        if (c->kind == Kind::group)
            flatten(*c, out);
        else
            out.push_back(c.get());
    }
}

// Walks down through pass-through wrappers until it meets a priority, so the outermost one wins.
// Any other kind ends the walk with 0: a priority set beneath it does not reach the parent.
double priorityOf(Element* e) {
    while (e) {
        if (e->kind == Kind::priority) return e->node().as<double>();
        if (!isPassThrough(e->kind)) return 0;
        e = activeChild(*e);
    }
    return 0;
}

double symbolBox(const Element& e) {
    return e.env->font.size * 1.2;
}

// The laid-out children of a container, flattened through groups once per pass.
const std::vector<Element*>& kidsOf(Element& e) {
    // The returned reference points into the element itself and is refilled at the first call of a
    // later pass. A change to the children within a pass is not seen until the pass number moves
    // on.
    if (e.flatPass != e.rt->pass) {
        e.flat.clear();
        flatten(e, e.flat);
        e.flatPass = e.rt->pass;
    }
    return e.flat;
}

using Slot = StackItem;

// Lets one set of code serve rows and columns: main runs along the stack, cross runs across it.
// For a vertical stack offer(10, 50) becomes the proposal {50, 10}, width first.
struct StackAxis {
    bool vertical;
    double main(QSizeF s) const { return vertical ? s.height() : s.width(); }
    double cross(QSizeF s) const { return vertical ? s.width() : s.height(); }
    Proposal offer(double along, double across) const {
        return vertical ? Proposal{across, along} : Proposal{along, across};
    }
};

// The ideal: every child at its ideal length, spacers at their minimum.
void distributeIdeal(std::vector<Slot>& items, const StackAxis& ax, double cross) {
    for (Slot& s : items) {
        // The offer is kept beside the size because childOffer later rebuilds the same proposal
        // from it when the child is placed or asked for its baseline.
        s.offer = unset;
        if (s.spacer) {
            s.main = s.e->p(SpacerSlot::minLength);
            continue;
        }
        const QSizeF sz = sizeThatFits(*s.e, ax.offer(unset, cross));
        s.main = ax.main(sz);
        s.cross = ax.cross(sz);
    }
}

// A proposed length: views share it by priority, the least flexible first, each keeping room for the
// minimum of those still to come; spacers get only what the views leave.
void distributeLength(Element& e, std::vector<Slot>& items, const StackAxis& ax, double cross, double remaining) {
    // The remaining length arrives with the spacing already taken off. With 100 points, a flexible
    // view of priority 1 and a fixed view of 30: the first group holds back 30 and offers 70, then
    // the fixed view is offered the 30 left.
    double spacersMin = 0;
    std::vector<Slot*>& order = e.stackOrder;
    // Holds pointers into items, so items must not grow or move until the sharing is done.
    order.clear();
    for (Slot& s : items) {
        if (s.spacer) {
            s.min = s.e->p(SpacerSlot::minLength);
            spacersMin += s.min;
            continue;
        }
        // Offers of 0 and infinity find how far the child can shrink and grow. A child that takes
        // whatever it gets answers infinity, so its range is infinite and it is served after the
        // rigid ones of its priority.
        s.min = ax.main(sizeThatFits(*s.e, ax.offer(0, cross)));
        s.max = ax.main(sizeThatFits(*s.e, ax.offer(infinity, cross)));
        order.push_back(&s);
    }
    // The sort must be stable: children with equal priority and equal range are served in the
    // order they stand in the stack.
    std::stable_sort(order.begin(), order.end(), [](const Slot* a, const Slot* b) {
        if (a->prio != b->prio) return a->prio > b->prio;
        return (a->max - a->min) < (b->max - b->min);
    });
    for (size_t g = 0; g < order.size();) {
        // The children from g up to end share one priority and are served as a group.
        size_t end = g;
        while (end < order.size() && order[end]->prio == order[g]->prio) ++end;
        // Holds back what the spacers and all later groups need at least, so a high priority
        // cannot squeeze them below their minimum while there is room for it.
        double lowerMin = spacersMin;
        for (size_t j = end; j < order.size(); ++j) lowerMin += order[j]->min;
        double avail = remaining - lowerMin;
        size_t left = end - g;
        // Each child is offered an equal share of what is still free, so what one leaves goes to
        // the next. With 100 points, a fixed 20 and two flexible views: the first is offered 33.3
        // and takes 20, then 80 / 2 = 40 and 40 / 1 = 40.
        for (size_t j = g; j < end; ++j, --left) {
            Slot& s = *order[j];
            // The share can turn negative when the minimums exceed the length; the child is then
            // offered 0. It may still answer with more than its offer, and the stack becomes
            // longer than proposed.
            s.offer = std::max(0.0, avail / static_cast<double>(left));
            const QSizeF sz = sizeThatFits(*s.e, ax.offer(s.offer, cross));
            s.main = ax.main(sz);
            s.cross = ax.cross(sz);
            // Both totals shrink by the length taken, not by the length offered: avail serves the
            // rest of this group, remaining the groups after it and the spacers.
            avail -= s.main;
            remaining -= s.main;
        }
        g = end;
    }
    size_t spacers = 0;
    for (const Slot& s : items) spacers += s.spacer;
    for (Slot& s : items) {
        if (!s.spacer) continue;
        // Divides by the spacers not yet served, this one included. With 50 points left and
        // minimums of 30 and 0, the first share is 25 but the spacer takes 30, and the second gets
        // the 20 that remain.
        s.offer = std::max(0.0, remaining / static_cast<double>(spacers--));
        s.main = std::max(s.offer, s.min);
        remaining -= s.main;
    }
}

// Sizes along the stack's axis for a proposal, into e.stackItems; returns the stack's main and cross.
QSizeF distribute(Element& e, Proposal p) {
    const StackAxis ax{e.kind == Kind::vstack};
    const std::vector<Element*>& kids = kidsOf(e);
    std::vector<Slot>& items = e.stackItems;
    // The items describe only the latest proposal. Placing and baseline code must therefore call
    // distribute with its own proposal before reading them, even if the stack was measured earlier
    // in the pass.
    items.clear();
    // Only a child whose own kind is spacer counts as one; a spacer inside a wrapper is measured
    // and shared like any other view.
    for (Element* k : kids) items.push_back({k, 0, 0, priorityOf(k), 0, 0, 0, k->kind == Kind::spacer});
    const double spacing = e.p(StackSlot::spacing);
    const double cross = ax.vertical ? p.width : p.height;
    const double along = ax.vertical ? p.height : p.width;
    // The size is unsigned, so for a stack without children size() - 1 would wrap to a huge
    // number; the test keeps the length at 0.
    double main = kids.empty() ? 0 : spacing * static_cast<double>(kids.size() - 1);
    if (isSet(along))
        distributeLength(e, items, ax, cross, along - main);
    else
        distributeIdeal(items, ax, cross);
    double crossMax = 0;
    for (const Slot& s : items) {
        main += s.main;
        crossMax = std::max(crossMax, s.cross);
    }
    // The pair is main and cross, not width and height: for a vertical stack the first value is
    // the height, and the caller has to swap them.
    return {main, crossMax};
}

// Whatever is neither leading nor trailing is centred. A child wider than its space gives a
// negative free length: with -10 the centred child starts at -5 and hangs out equally on both
// sides.
double alignOffset(double free, HAlign a) {
    return a == HAlign::leading ? 0 : a == HAlign::trailing ? free : free / 2;
}
// A first-baseline alignment counts as top here; the shift to the shared baseline is worked out
// separately by rowBaseline.
double alignOffset(double free, VAlign a) {
    return a == VAlign::top || a == VAlign::firstBaseline ? 0 : a == VAlign::bottom ? free : free / 2;
}
QPointF alignIn(const QRectF& r, QSizeF s, Alignment a) {
    return {r.left() + alignOffset(r.width() - s.width(), a.h), r.top() + alignOffset(r.height() - s.height(), a.v)};
}

// Searches the whole subtree, whatever the kinds on the way, and leaves out children that are on
// their way out.
bool hasText(Element& e) {
    if (e.kind == Kind::text) return true;
    for (auto& c : e.children)
        if (!c->leaving && hasText(*c)) return true;
    return false;
}

// Joins the length the slot was offered with the stack's own cross proposal, which is the pair
// distribute measured with. Any other pair would miss the cached size and could give another
// layout.
Proposal childOffer(const Slot& s, bool vertical, Proposal p) {
    return vertical ? Proposal{p.width, s.offer} : Proposal{s.offer, p.height};
}

// The common baseline of a first-baseline row, from its top.
double rowBaseline(Element& e, Proposal p) {
    // Expects the stack's items to be filled for this same p. The calls below may distribute
    // nested stacks, but those write to their own elements, so this list stays intact. A childless
    // child such as a shape counts with its bottom edge: beside a text with its baseline at 11, a
    // 20-point shape puts the shared baseline at 20.
    double maxB = 0;
    for (Slot& s : e.stackItems)
        maxB = std::max(maxB, firstBaseline(*s.e, childOffer(s, false, p), QSizeF(s.main, s.cross)));
    return maxB;
}

// The proposal a frame passes to its child.
Proposal frameProposal(Element& e, Proposal p) {
    // A fixed length overrides all else. Otherwise an open axis takes the ideal, if there is one,
    // and is then limited, the maximum last, so it wins over a larger minimum. With a maximum of
    // 50, a proposal of 200 becomes 50; an open axis without an ideal stays open, whatever its
    // limits.
    auto axis = [&](double proposed, double fixed, double mn, double ideal, double mx) {
        if (isSet(fixed)) return fixed;
        double v = proposed;
        if (!isSet(v) && isSet(ideal)) v = ideal;
        if (isSet(v)) {
            if (isSet(mn)) v = std::max(v, mn);
            if (isSet(mx)) v = std::min(v, mx);
        }
        return v;
    };
    return {axis(p.width, e.p(FrameSlot::width), e.p(FrameSlot::minWidth), e.p(FrameSlot::idealWidth),
                 e.p(FrameSlot::maxWidth)),
            axis(p.height, e.p(FrameSlot::height), e.p(FrameSlot::minHeight), e.p(FrameSlot::idealHeight),
                 e.p(FrameSlot::maxHeight))};
}

QSizeF frameSize(Element& e, Proposal cp, QSizeF c) {
    // Here proposed is what the child was offered, already limited by frameProposal. A minimum
    // lets the frame shrink to the proposal, a maximum lets it grow to it: a 20-point child
    // offered 200 under an infinite maximum gives 200, and a 10-point child on an open axis with a
    // minimum of 40 gives 40. Without limits the frame is as large as its child.
    auto axis = [](double fixed, double mn, double mx, double proposed, double child) {
        if (isSet(fixed)) return fixed;
        const double prop = isSet(proposed) ? proposed : child;
        double r = child;
        if (isSet(mn)) r = std::max(mn, std::min(r, prop));
        if (isSet(mx)) r = std::min(mx, std::max(r, prop));
        return r;
    };
    return {axis(e.p(FrameSlot::width), e.p(FrameSlot::minWidth), e.p(FrameSlot::maxWidth), cp.width, c.width()),
            axis(e.p(FrameSlot::height), e.p(FrameSlot::minHeight), e.p(FrameSlot::maxHeight), cp.height,
                 c.height())};
}

Insets paddingOf(Element& e) {
    return {e.p(PaddingSlot::top), e.p(PaddingSlot::leading), e.p(PaddingSlot::bottom), e.p(PaddingSlot::trailing)};
}

// An open axis stays open. Negative padding enlarges the offer: 20 less -4 is 24.
double minus(double v, double d) {
    return isSet(v) ? std::max(0.0, v - d) : v;
}

Proposal paddedProposal(Element& e, Proposal p) {
    const Insets in = paddingOf(e);
    return {minus(p.width, in.leading + in.trailing), minus(p.height, in.top + in.bottom)};
}

// Opening an axis makes the child answer with its ideal length there, whatever the parent
// proposed; the other axis passes through.
Proposal fixedProposal(Element& e, Proposal p) {
    const auto& d = e.node().as<FixedSizeData>();
    return {d.h ? unset : p.width, d.v ? unset : p.height};
}

// Content is open along the scrolling axis, so it takes the length it wants, and is bound by the
// scroller only across it.
Proposal scrollContentProposal(Element& e, Proposal p) {
    return e.node().as<ScrollData>().axis == Axis::vertical ? Proposal{p.width, unset} : Proposal{unset, p.height};
}

QSizeF measureImage(Element& e, Proposal p) {
    const auto& d = e.node().as<ImageData>();
    // Pixels are divided by the image's pixel ratio: 40 pixels at a ratio of 2 measure 20 points.
    // A missing image measures 0 by 0.
    const QSizeF natural =
        d.image.isNull() ? QSizeF(0, 0) : QSizeF(d.image.size()) / d.image.devicePixelRatio();
    switch (d.fit) {
        case ImageFit::natural:
            return natural;
        // Both take the offered size without regard to the image's proportions; only an open axis
        // falls back to the natural length.
        case ImageFit::stretch:
        case ImageFit::fill:
            return {isSet(p.width) ? p.width : natural.width(), isSet(p.height) ? p.height : natural.height()};
        case ImageFit::fit: {
            // An image without area would make the ratios below divide by zero.
            if (natural.isEmpty()) return {0, 0};
            // With both axes offered the smaller ratio wins, so the whole image fits: 100 by 50
            // offered 50 by 50 gives ratios 0.5 and 1, hence 50 by 25. With both open the scale
            // stays 1.
            double s = 1;
            if (isSet(p.width) && isSet(p.height))
                s = std::min(p.width / natural.width(), p.height / natural.height());
            else if (isSet(p.width))
                s = p.width / natural.width();
            else if (isSet(p.height))
                s = p.height / natural.height();
            // An infinite offer, such as distributeLength makes to find a maximum, can lead to an
            // infinite scale; the natural size answers instead.
            if (!std::isfinite(s)) s = 1;
            return natural * s;
        }
    }
    return natural;
}

QSizeF measureText(Element& e, Proposal p) {
    // A letter spacing on its way to a new value lays the text out at the spacing drawn now.
    const double tracking = e.p(TextSlot::tracking);
    // The text is set again only if the spacing differs, so measuring the same text for several
    // proposals does not repeat that work.
    if (e.text->style().tracking != tracking) {
        TextStyle style = e.text->style();
        style.tracking = tracking;
        e.text->set(e.node().as<TextData>().spans, style);
    }
    QSizeF s = e.text->measure(p.width);
    // The height limit comes in only when the text at this width is too tall. The slack of 0.01
    // keeps a rounding difference from limiting a text that was offered its own height.
    if (isSet(p.height) && s.height() > p.height + 0.01) s = e.text->measure(p.width, p.height);
    return s;
}

QSizeF measureStack(Element& e, Proposal p) {
    const bool vertical = e.kind == Kind::vstack;
    const QSizeF mc = distribute(e, p);
    double cross = mc.height();
    if (!vertical && e.node().as<VAlign>() == VAlign::firstBaseline) {
        // The row is as tall as its children hang below and above the shared baseline.
        const double maxB = rowBaseline(e, p);
        // The row can be taller than its tallest child. With heights 30 and 20 and baselines at 25
        // and 5, the shared baseline is 25; the second child starts at 20 and ends at 40, so the
        // row is 40 tall.
        double bottom = 0;
        for (Slot& s : e.stackItems)
            bottom = std::max(bottom, maxB - firstBaseline(*s.e, childOffer(s, false, p), QSizeF(s.main, s.cross)) +
                                          s.cross);
        cross = bottom;
    }
    return vertical ? QSizeF(cross, mc.width()) : QSizeF(mc.width(), cross);
}

// Layers: the highest layout priority sets the size; the others are offered that size.
double topPriority(const std::vector<Element*>& kids) {
    // Starting below every priority lets a set of negative ones still have a top: for -2 and -1 it
    // is -1, not 0.
    double top = -infinity;
    for (Element* k : kids) top = std::max(top, priorityOf(k));
    return top;
}

// Layers below the top priority do not count towards the size, so a flexible background of lower
// priority cannot stretch the stack.
QSizeF measureLayers(Element& e, Proposal p) {
    const std::vector<Element*>& kids = kidsOf(e);
    const double top = topPriority(kids);
    QSizeF size(0, 0);
    for (Element* k : kids)
        if (priorityOf(k) >= top) size = size.expandedTo(sizeThatFits(*k, p));
    return size;
}

// The scroller takes the offered length on each proposed axis, even if its content is shorter or
// longer; the content decides only the open axes.
QSizeF measureScroll(Element& e, Proposal p) {
    Element* c = activeChild(e);
    const QSizeF content = c ? sizeThatFits(*c, scrollContentProposal(e, p)) : QSizeF();
    return {isSet(p.width) ? p.width : content.width(), isSet(p.height) ? p.height : content.height()};
}

// A grid's column width and its rows' heights for a proposal.
struct GridMetrics {
    // One width for all columns, while each row has its own height.
    double cell = 0;
    std::vector<double> rows;
};

GridMetrics gridMetrics(Element& e, Proposal p) {
    const std::vector<Element*>& kids = kidsOf(e);
    // A column count below 1 is read as 1, which keeps the divisions and the remainder below from
    // using zero.
    const size_t columns = static_cast<size_t>(std::max(1, e.node().as<GridData>().columns));
    const double gap = e.p(GridSlot::columnSpacing);
    GridMetrics m;
    if (isSet(p.width)) {
        // For a width of 320 with three columns and gaps of 10, each column gets (320 - 20) / 3 =
        // 100. Gaps wider than the proposal leave 0, not a negative width.
        m.cell = std::max(0.0, (p.width - gap * static_cast<double>(columns - 1)) / static_cast<double>(columns));
    } else {
        // Without a proposed width all columns are as wide as the widest child at its ideal.
        for (Element* k : kids) m.cell = std::max(m.cell, sizeThatFits(*k, {unset, unset}).width());
    }
    for (size_t i = 0; i < kids.size(); ++i) {
        // Every multiple of the column count opens a row, so the last row may hold fewer cells.
        // The first child opens one too, which makes back() valid below.
        if (i % columns == 0) m.rows.push_back(0);
        m.rows.back() = std::max(m.rows.back(), sizeThatFits(*kids[i], {m.cell, unset}).height());
    }
    return m;
}

QSizeF measureGrid(Element& e, Proposal p) {
    const GridMetrics m = gridMetrics(e, p);
    const size_t columns = static_cast<size_t>(std::max(1, e.node().as<GridData>().columns));
    double h = 0;
    for (double r : m.rows) h += r;
    // Guards the unsigned subtraction: without rows, size() - 1 would wrap.
    if (!m.rows.empty()) h += e.p(GridSlot::rowSpacing) * static_cast<double>(m.rows.size() - 1);
    const double w = isSet(p.width) ? p.width
                                    : m.cell * static_cast<double>(columns) +
                                          e.p(GridSlot::columnSpacing) * static_cast<double>(columns - 1);
    return {w, h};
}

QSizeF measureChild(Element& e, Proposal p) {
    Element* c = activeChild(e);
    return c ? sizeThatFits(*c, p) : QSizeF(0, 0);
}

QSizeF measure(Element& e, Proposal p) {
    switch (e.kind) {
        case Kind::empty:
            return {0, 0};
        case Kind::shape:
        case Kind::geometry:
            // These have no size of their own: they take what is offered, and 10 points on an open
            // axis.
            return {isSet(p.width) ? p.width : 10, isSet(p.height) ? p.height : 10};
        case Kind::spacer:
            return {isSet(p.width) ? p.width : 0, isSet(p.height) ? p.height : 0};
        case Kind::text:
            return measureText(e, p);
        case Kind::symbol:
            return {symbolBox(e), symbolBox(e)};
        case Kind::image:
            return measureImage(e, p);
        case Kind::textField:
            return {isSet(p.width) ? p.width : 120, e.env->font.size * 1.25};
        case Kind::vstack:
        case Kind::hstack:
            return measureStack(e, p);
        case Kind::zstack:
        // A group inside a stack, grid or layered container is flattened away by kidsOf. One that
        // is measured itself, for example as the child of a frame, acts as centred layers.
        case Kind::group:
            return measureLayers(e, p);
        case Kind::scroll:
            return measureScroll(e, p);
        case Kind::grid:
            return measureGrid(e, p);
        case Kind::frame: {
            Element* c = activeChild(e);
            const Proposal cp = frameProposal(e, p);
            return frameSize(e, cp, c ? sizeThatFits(*c, cp) : QSizeF(0, 0));
        }
        case Kind::padding: {
            const Insets in = paddingOf(e);
            const QSizeF cs = measureChild(e, paddedProposal(e, p));
            // Negative padding can exceed the child's size, so each length stops at 0.
            return {std::max(0.0, cs.width() + in.leading + in.trailing),
                    std::max(0.0, cs.height() + in.top + in.bottom)};
        }
        case Kind::fixedSize:
            return measureChild(e, fixedProposal(e, p));
        default:
            // The remaining kinds are as large as the child they wrap. An offset is among them, so
            // moving a view leaves the room it takes unchanged.
            return measureChild(e, p);
    }
}

void placeStack(Element& e, const QRectF& r, Proposal p) {
    const bool vertical = e.kind == Kind::vstack;
    // Needed again although the stack was measured: the items may come from one of the parent's
    // probes at 0 or infinity, and a size found in the cache does not fill them at all.
    distribute(e, p);
    const double spacing = e.p(StackSlot::spacing);
    double pos = vertical ? r.top() : r.left();
    const bool baseline = !vertical && e.node().as<VAlign>() == VAlign::firstBaseline;
    const double maxB = baseline ? rowBaseline(e, p) : 0;
    for (Slot& s : e.stackItems) {
        const Proposal offer = childOffer(s, vertical, p);
        const double cross = s.spacer ? 0 : s.cross;
        if (vertical) {
            const double x = r.left() + alignOffset(r.width() - cross, e.node().as<HAlign>());
            place(*s.e, QRectF(x, pos, cross, s.main), offer);
        } else {
            // Moves the child up by its own baseline from the shared one, so that its baseline
            // lands at r.top() + maxB. The offer must be the one it was measured with, or a nested
            // baseline could differ.
            const double y = baseline ? r.top() + maxB - firstBaseline(*s.e, offer, QSizeF(s.main, s.cross))
                                      : r.top() + alignOffset(r.height() - cross, e.node().as<VAlign>());
            place(*s.e, QRectF(pos, y, s.main, cross), offer);
        }
        pos += s.main + spacing;
    }
}

void placeLayers(Element& e, const QRectF& r, Proposal p) {
    const std::vector<Element*>& kids = kidsOf(e);
    const Alignment a = e.kind == Kind::zstack ? e.node().as<Alignment>() : Alignment::center;
    const double top = topPriority(kids);
    // This size must be complete before the first child is placed, since a lower layer may come
    // before the one that sets the size.
    QSizeF topSize(0, 0);
    for (Element* k : kids)
        if (priorityOf(k) >= top) topSize = topSize.expandedTo(sizeThatFits(*k, p));
    for (Element* k : kids) {
        // Lower-priority layers are offered the size the highest-priority ones took.
        const Proposal offer = priorityOf(k) < top ? Proposal{topSize.width(), topSize.height()} : p;
        // The child is measured with its own offer and aligned by that size, so a layer can be
        // smaller than r or reach beyond it.
        const QSizeF s = sizeThatFits(*k, offer);
        place(*k, QRectF(alignIn(r, s, a), s), offer);
    }
}

void placeScroll(Element& e, const QRectF& r, Proposal p) {
    Element* c = activeChild(e);
    if (!c) return;
    const Proposal offer = scrollContentProposal(e, p);
    const QSizeF content = sizeThatFits(*c, offer);
    const bool vertical = e.node().as<ScrollData>().axis == Axis::vertical;
    e.contentLength = vertical ? content.height() : content.width();
    const double visible = vertical ? r.height() : r.width();
    // Content that shrank, or a viewport that grew, pulls the scroll position back. With 300
    // points of content and 100 visible the limit is 200; content shorter than the viewport forces
    // 0.
    e.scrollOffset = std::clamp(e.scrollOffset, 0.0, std::max(0.0, e.contentLength - visible));
    // The content sits unscrolled in its own space: scrolling moves it when drawn and hit, not here.
    place(*c, QRectF(r.topLeft(), vertical ? QSizeF(r.width(), content.height()) : QSizeF(content.width(), r.height())),
          offer);
}

void placeGrid(Element& e, const QRectF& r, Proposal p) {
    const GridMetrics m = gridMetrics(e, p);
    const std::vector<Element*>& kids = kidsOf(e);
    const auto& d = e.node().as<GridData>();
    const size_t columns = static_cast<size_t>(std::max(1, d.columns));
    double y = r.top();
    for (size_t i = 0; i < kids.size(); ++i) {
        const size_t row = i / columns, column = i % columns;
        // Moves down once per row, at its first cell, by the height of the row before. The row > 0
        // test keeps row - 1 from wrapping.
        if (column == 0 && row > 0) y += m.rows[row - 1] + e.p(GridSlot::rowSpacing);
        const QRectF cell(r.left() + static_cast<double>(column) * (m.cell + e.p(GridSlot::columnSpacing)), y, m.cell,
                          m.rows[row]);
        // The same offer gridMetrics used. The row's height is not offered, so a short child keeps
        // its height and is aligned within the cell.
        const Proposal offer{m.cell, unset};
        const QSizeF s = sizeThatFits(*kids[i], offer);
        place(*kids[i], QRectF(alignIn(cell, s, d.alignment), s), offer);
    }
}

// The child keeps its own size and is only aligned in the frame: 20 by 10 in a frame of 100 by 50,
// bottom trailing, starts at 80, 40.
void placeFrame(Element& e, const QRectF& r, Proposal p) {
    Element* c = activeChild(e);
    if (!c) return;
    const Proposal offer = frameProposal(e, p);
    const QSizeF cs = sizeThatFits(*c, offer);
    place(*c, QRectF(alignIn(r, cs, e.node().as<Alignment>()), cs), offer);
}

void placePadding(Element& e, const QRectF& r, Proposal p) {
    Element* c = activeChild(e);
    if (!c) return;
    const Insets in = paddingOf(e);
    const Proposal offer = paddedProposal(e, p);
    // The child gets its measured size at the inset corner, not whatever r leaves inside the
    // insets.
    place(*c, QRectF(QPointF(r.left() + in.leading, r.top() + in.top), sizeThatFits(*c, offer)), offer);
}

void placeFixedSize(Element& e, const QRectF& r, Proposal p) {
    Element* c = activeChild(e);
    if (!c) return;
    const Proposal offer = fixedProposal(e, p);
    const QSizeF cs = sizeThatFits(*c, offer);
    place(*c, QRectF(alignIn(r, cs, Alignment::center), cs), offer);
}

// Overlays, backgrounds and masks take their base's frame and are offered its size.
void placeDecorated(Element& e, const QRectF& r, Proposal p) {
    Element* base = activeChild(e, 0);
    Element* other = activeChild(e, 1);
    // The base goes first, with the frame and the proposal unchanged. The second child is offered
    // the laid-out size r, not p, and may still answer with a larger size and reach beyond the
    // base.
    if (base) place(*base, r, p);
    if (!other) return;
    const Proposal offer{r.width(), r.height()};
    const QSizeF s = sizeThatFits(*other, offer);
    place(*other, QRectF(alignIn(r, s, e.node().as<Alignment>()), s), offer);
}

void placeGeometryReader(Element& e, const QRectF& r) {
    // The content depends on a size known only when the reader is placed, so it is built here,
    // during layout, and again only when that size changes.
    if (e.geometrySize != r.size()) {
        e.geometrySize = r.size();
        // The content is built with a default Transaction, not the one behind the current layout,
        // and with an empty environment if the element has none.
        Ctx ctx{Transaction{}, {}, e.env ? e.env : std::make_shared<Env>()};
        reconcileSlot(e, 0, e.node().as<std::function<View(QSizeF)>>()(r.size()), ctx);
        // The flag is only ever raised here: content that no longer reports its geometry does not
        // clear it.
        for (auto& c : e.children) e.reportsGeometry = e.reportsGeometry || c->reportsGeometry;
        e.rt->subtreeRebuilt(e);
    }
    Element* c = activeChild(e);
    const Proposal offer{r.width(), r.height()};
    // The content sits in the top left corner at its own size; the reader does not centre it.
    if (c) place(*c, QRectF(r.topLeft(), sizeThatFits(*c, offer)), offer);
}

}  // namespace

// Answers from the element's cache when this pass has already measured the same proposal.
// Placement relies on this: it asks again for every size, and without the cache each level of
// nesting would multiply the measuring.
QSizeF sizeThatFits(Element& e, Proposal p) {
    const unsigned pass = e.rt->pass;
    for (const auto& c : e.cache)
        if (c.pass == pass && same(c.w, p.width) && same(c.h, p.height)) return c.size;
    const QSizeF s = measure(e, p);
    auto& slot = e.cache[e.cacheNext];
    // The entries form a ring, and the oldest is overwritten first. A stack asks a child at 0, at
    // infinity and at its share, so these three stay together with one to spare.
    e.cacheNext = (e.cacheNext + 1) % 4;
    slot = {p.width, p.height, s, pass};
    return s;
}

// Scrolling forward moves the content back, hence the minus: an offset of 30 on a vertical
// scroller draws the content 30 points higher.
QPointF scrollShift(const Element& scroller) {
    return scroller.node().as<ScrollData>().axis == Axis::vertical ? QPointF(0, -scroller.scrollOffset)
                                                                   : QPointF(-scroller.scrollOffset, 0);
}

// Adds up the shift of every scroller around e, so nested scrollers combine. A scroller's own
// shift applies to its content and not to itself.
QPointF stageOffset(const Element& e) {
    QPointF off;
    for (const Element* s = e.scroller; s; s = s->scroller) off += scrollShift(*s);
    return off;
}

// Measures from the top of e, laid out at the given size for the proposal p. Where no baseline can
// be found the answer is the height, so the bottom edge stands in for it.
double firstBaseline(Element& e, Proposal p, QSizeF size) {
    switch (e.kind) {
        case Kind::text:
            return e.text->firstBaseline();
        case Kind::padding: {
            Element* c = activeChild(e);
            const Insets in = paddingOf(e);
            const Proposal offer = paddedProposal(e, p);
            return c ? in.top + firstBaseline(*c, offer, sizeThatFits(*c, offer)) : size.height();
        }
        case Kind::hstack: {
            // Must come first: the row's baseline and the loop below both read the items, which
            // may still hold another proposal.
            distribute(e, p);
            if (e.node().as<VAlign>() == VAlign::firstBaseline) return hasText(e) ? rowBaseline(e, p) : size.height();
            // The first child that holds text gives the row its baseline.
            for (Slot& s : e.stackItems) {
                if (!hasText(*s.e)) continue;
                // The child's place within the row counts too: a 20-point text centred in a row of
                // 50 starts at 15, and its own baseline is added to that.
                const double y = alignOffset(size.height() - s.cross, e.node().as<VAlign>());
                return y + firstBaseline(*s.e, childOffer(s, false, p), QSizeF(s.main, s.cross));
            }
            return size.height();
        }
        case Kind::vstack: {
            distribute(e, p);
            double y = 0;
            for (Slot& s : e.stackItems) {
                // In a column the main length is the height, so the size is built as cross, then
                // main, the reverse of the row above.
                if (hasText(*s.e)) return y + firstBaseline(*s.e, childOffer(s, true, p), QSizeF(s.cross, s.main));
                y += s.main + e.p(StackSlot::spacing);
            }
            return size.height();
        }
        case Kind::zstack:
        case Kind::group: {
            const Alignment a = e.kind == Kind::zstack ? e.node().as<Alignment>() : Alignment::center;
            for (Element* k : kidsOf(e)) {
                if (!hasText(*k)) continue;
                const QSizeF s = sizeThatFits(*k, p);
                return alignOffset(size.height() - s.height(), a.v) + firstBaseline(*k, p, s);
            }
            return size.height();
        }
        case Kind::frame: {
            Element* c = activeChild(e);
            if (!c) return size.height();
            const Proposal offer = frameProposal(e, p);
            const QSizeF cs = sizeThatFits(*c, offer);
            // The same alignment as in placeFrame: a 10-point child centred in a frame of 40
            // starts at 15, so a baseline of 8 in the child is 23 in the frame.
            return alignOffset(size.height() - cs.height(), e.node().as<Alignment>().v) + firstBaseline(*c, offer, cs);
        }
        case Kind::fixedSize: {
            Element* c = activeChild(e);
            if (!c) return size.height();
            const Proposal offer = fixedProposal(e, p);
            const QSizeF cs = sizeThatFits(*c, offer);
            return (size.height() - cs.height()) / 2 + firstBaseline(*c, offer, cs);
        }
        default:
            // These take the baseline of the child they wrap. An offset adds nothing here: it
            // moves the drawing, not the line its neighbours align to.
            if (isPassThrough(e.kind) || e.kind == Kind::offset || e.kind == Kind::overlay ||
                e.kind == Kind::background || e.kind == Kind::mask) {
                Element* c = activeChild(e);
                return c ? firstBaseline(*c, p, size) : size.height();
            }
            return size.height();
    }
}

// Declared ahead because place and placeKind call each other down the tree.
void placeKind(Element& e, const QRectF& r, Proposal p);

namespace {

// Where e is drawn for the laid-out frame r: r itself, or on the way to it when a change of
// structure moved it in an animated update (from where it was drawn, keeping its speed).
QRectF presentedFrame(Element& e, const QRectF& r) {
    Runtime& rt = *e.rt;
    // Null when this layout is not animated; frames without a motion under way then go straight to
    // their goal.
    const Transaction* t = rt.layoutAnimation;
    if (e.matchFrom) {
        // A matched view starts from where the view it takes over from was drawn.
        if (t) {
            // Setting both frames makes the view count as already placed there, so the test below
            // sees a move and starts a motion from that spot.
            e.frame = e.laidOutFrame = *e.matchFrom;
            e.placed = true;
        }
        // Used once, and dropped even without an animation, so it cannot set off a motion in some
        // later layout.
        e.matchFrom.reset();
    }
    // An element placed for the first time has no earlier frame to come from, so it appears at r
    // without moving.
    if (e.placed && t && r != e.laidOutFrame) {
        if (!e.geometry) e.geometry = std::make_unique<FrameMotion>();
        FrameMotion& g = *e.geometry;
        // Frames move at once, even under a delayed animation: the layout also moves frames that other
        // animations carry along, and waiting would hold them still until the delay is over.
        Animation moves = t->animation;
        moves.delaySeconds = 0;
        auto retarget = [&](Motion& m, double drawn, double to) {
            // A motion still running hands over its present value and speed, so a new goal in
            // mid-flight causes no jump.
            const double from = m.active() ? m.value(rt.now) : drawn;
            const double v = m.active() ? m.velocity(rt.now) : 0;
            if (from == to)
                m.stop();
            else
                m.start(from, v, to, moves, rt.now, t->completion);
        };
        // Each coordinate has a motion of its own, so one can rest while another is still moving.
        retarget(g.x, e.frame.x(), r.x());
        retarget(g.y, e.frame.y(), r.y());
        retarget(g.width, e.frame.width(), r.width());
        retarget(g.height, e.frame.height(), r.height());
    } else if (e.geometry && r != e.laidOutFrame) {
        // A frame on its way keeps going to where the layout puts it now, which other animations move.
        FrameMotion& g = *e.geometry;
        g.x.follow(r.x(), rt.now);
        g.y.follow(r.y(), rt.now);
        g.width.follow(r.width(), rt.now);
        g.height.follow(r.height(), rt.now);
    }
    // Stores the goal, not what is drawn, and only after the comparisons above have used the
    // previous goal.
    e.laidOutFrame = r;
    e.placed = true;
    if (!e.geometry) return r;
    FrameMotion& g = *e.geometry;
    // A finished motion is thrown away, and the frame is again exactly what the layout says.
    if (!g.active()) {
        e.geometry.reset();
        return r;
    }
    // A coordinate at rest stands at the laid-out value. The lengths are held at 0 because an
    // animation that overshoots could carry them below.
    auto at = [&](Motion& m, double rest) { return m.active() ? m.value(rt.now) : rest; };
    return {at(g.x, r.x()), at(g.y, r.y()), std::max(0.0, at(g.width, r.width())), std::max(0.0, at(g.height, r.height()))};
}

}  // namespace

void place(Element& e, const QRectF& r, Proposal p) {
    const QRectF shown = presentedFrame(e, r);
    // Compares what is drawn, not what is laid out, so a frame in motion is repainted at each step
    // even though its goal stands still.
    if (e.frame != shown) {
        // A moved frame repaints where it was and where it is now.
        e.rt->addDirty(e, e.frame);
        e.rt->addDirty(e, shown);
        e.rt->touch(e);
    }
    // Replaced only after the old area has been marked for repainting.
    e.frame = shown;
    // What is inside a matched view travels with its drawn frame.
    placeKind(e, e.kind == Kind::matched ? shown : r, p);
    // Covers an element that changed but did not move; it comes last, when the frame and
    // everything inside have their new places.
    if (e.changed == e.rt->stamp) e.rt->addDirty(e, visualBounds(e));
}

void placeKind(Element& e, const QRectF& r, Proposal p) {
    switch (e.kind) {
        case Kind::text:
            // Outside a matched view, r is the laid-out rectangle, so a text does not wrap anew at
            // each step while its frame grows or shrinks.
            e.text->arrange(r.width(), r.height());
            return;
        case Kind::vstack:
        case Kind::hstack:
            placeStack(e, r, p);
            return;
        case Kind::zstack:
        case Kind::group:
            placeLayers(e, r, p);
            return;
        case Kind::scroll:
            placeScroll(e, r, p);
            return;
        case Kind::grid:
            placeGrid(e, r, p);
            return;
        case Kind::frame:
            placeFrame(e, r, p);
            return;
        case Kind::padding:
            placePadding(e, r, p);
            return;
        case Kind::offset:
            // The fractions refer to the view's own size: with a width of 40, a fraction of 0.5
            // and an x of 10 move it by 30. The child keeps the size of r and the same proposal.
            if (Element* c = activeChild(e))
                place(*c,
                      r.translated(e.p(OffsetSlot::x) + e.p(OffsetSlot::fractionX) * r.width(),
                                   e.p(OffsetSlot::y) + e.p(OffsetSlot::fractionY) * r.height()),
                      p);
            return;
        case Kind::fixedSize:
            placeFixedSize(e, r, p);
            return;
        case Kind::overlay:
        case Kind::background:
        case Kind::mask:
            placeDecorated(e, r, p);
            return;
        case Kind::geometry:
            // The proposal is not passed on: the reader's content is built for, and offered, the
            // size of r.
            placeGeometryReader(e, r);
            return;
        default:
            // Other wrappers hand their frame and proposal to the child unchanged; an element
            // without a child has nothing left to place.
            if (Element* c = activeChild(e)) place(*c, r, p);
            return;
    }
}

}  // namespace kit
