// Layout by proposal: each parent offers a size (an axis may be open) and places its children.
#include <algorithm>
#include <cmath>

#include "island/kit/runtime.h"

namespace kit {
namespace {

bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

void flatten(Element& e, std::vector<Element*>& out) {
    for (auto& c : e.children) {
        if (c->leaving || c->kind == Kind::empty) continue;
        if (c->kind == Kind::group)
            flatten(*c, out);
        else
            out.push_back(c.get());
    }
}

double priorityOf(Element* e) {
    while (e) {
        if (e->kind == Kind::priority) return e->node().as<double>();
        if (!isPassThrough(e->kind)) return 0;
        e = activeChild(*e);
    }
    return 0;
}

bool isSpacer(Element* e) {
    return e->kind == Kind::spacer;
}

double symbolBox(const Element& e) {
    return e.env->font.size * 1.2;
}

// The laid-out children of a container, flattened through groups once per pass.
const std::vector<Element*>& kidsOf(Element& e) {
    if (e.flatPass != e.rt->pass) {
        e.flat.clear();
        flatten(e, e.flat);
        e.flatPass = e.rt->pass;
    }
    return e.flat;
}

using Slot = StackItem;

// Sizes along the stack's axis for a proposal; cross sizes are returned too.
void distribute(Element& e, Proposal p, bool vertical, double& mainTotal, double& crossMax) {
    const std::vector<Element*>& kids = kidsOf(e);
    std::vector<Slot>& items = e.stackItems;
    items.clear();
    const double spacing = e.p(0);
    const double cross = vertical ? p.width : p.height;
    const double along = vertical ? p.height : p.width;
    auto propose = [&](Element* k, double a) {
        return vertical ? sizeThatFits(*k, {cross, a}) : sizeThatFits(*k, {a, cross});
    };
    auto mainOf = [&](QSizeF s) { return vertical ? s.height() : s.width(); };
    auto crossOf = [&](QSizeF s) { return vertical ? s.width() : s.height(); };
    mainTotal = kids.empty() ? 0 : spacing * static_cast<double>(kids.size() - 1);
    crossMax = 0;
    for (Element* k : kids) items.push_back({k, 0, 0, priorityOf(k), 0, 0});
    if (!isSet(along)) {
        for (Slot& s : items) {
            if (isSpacer(s.e)) {
                s.main = s.e->p(0);
            } else {
                const QSizeF sz = propose(s.e, unset);
                s.main = mainOf(sz);
                s.cross = crossOf(sz);
            }
            mainTotal += s.main;
            crossMax = std::max(crossMax, s.cross);
        }
        return;
    }
    for (Slot& s : items) {
        if (isSpacer(s.e)) {
            s.min = s.e->p(0);
            s.max = infinity;
        } else {
            s.min = mainOf(propose(s.e, 0));
            s.max = mainOf(propose(s.e, infinity));
        }
    }
    double remaining = along - mainTotal;
    std::vector<Slot*>& order = e.stackOrder;
    order.clear();
    for (Slot& s : items) order.push_back(&s);
    std::stable_sort(order.begin(), order.end(), [](const Slot* a, const Slot* b) {
        if (a->prio != b->prio) return a->prio > b->prio;
        return (a->max - a->min) < (b->max - b->min);
    });
    for (size_t g = 0; g < order.size();) {
        size_t end = g;
        while (end < order.size() && order[end]->prio == order[g]->prio) ++end;
        double lowerMin = 0;
        for (size_t j = end; j < order.size(); ++j) lowerMin += order[j]->min;
        double avail = remaining - lowerMin;
        size_t left = end - g;
        for (size_t j = g; j < end; ++j, --left) {
            Slot& s = *order[j];
            const double offer = std::max(0.0, avail / static_cast<double>(left));
            if (isSpacer(s.e)) {
                s.main = std::max(offer, s.min);
            } else {
                const QSizeF sz = propose(s.e, offer);
                s.main = mainOf(sz);
                s.cross = crossOf(sz);
            }
            avail -= s.main;
            remaining -= s.main;
        }
        g = end;
    }
    for (Slot& s : items) {
        mainTotal += s.main;
        crossMax = std::max(crossMax, s.cross);
    }
}

double alignOffset(double free, HAlign a) {
    return a == HAlign::leading ? 0 : a == HAlign::trailing ? free : free / 2;
}
double alignOffset(double free, VAlign a) {
    return a == VAlign::top || a == VAlign::firstBaseline ? 0 : a == VAlign::bottom ? free : free / 2;
}

// The proposal a frame passes to its child.
Proposal frameProposal(Element& e, Proposal p) {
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
    return {axis(p.width, e.p(0), e.p(2), e.p(3), e.p(4)), axis(p.height, e.p(1), e.p(5), e.p(6), e.p(7))};
}

QSizeF frameSize(Element& e, Proposal cp, QSizeF c) {
    auto axis = [](double fixed, double mn, double mx, double proposed, double child) {
        if (isSet(fixed)) return fixed;
        const double prop = isSet(proposed) ? proposed : child;
        double r = child;
        if (isSet(mn)) r = std::max(mn, std::min(r, prop));
        if (isSet(mx)) r = std::min(mx, std::max(r, prop));
        return r;
    };
    return {axis(e.p(0), e.p(2), e.p(4), cp.width, c.width()),
            axis(e.p(1), e.p(5), e.p(7), cp.height, c.height())};
}

Insets paddingOf(Element& e) {
    return {e.p(0), e.p(1), e.p(2), e.p(3)};
}

double minus(double v, double d) {
    return isSet(v) ? std::max(0.0, v - d) : v;
}

QSizeF imageSize(Element& e, Proposal p) {
    const auto& d = e.node().as<ImageData>();
    const QSizeF natural =
        d.image.isNull() ? QSizeF(0, 0) : QSizeF(d.image.size()) / d.image.devicePixelRatio();
    switch (d.fit) {
        case ImageFit::natural:
            return natural;
        case ImageFit::stretch:
        case ImageFit::fill:
            return {isSet(p.width) ? p.width : natural.width(),
                    isSet(p.height) ? p.height : natural.height()};
        case ImageFit::fit: {
            if (natural.isEmpty()) return {0, 0};
            double s = 1;
            if (isSet(p.width) && isSet(p.height))
                s = std::min(p.width / natural.width(), p.height / natural.height());
            else if (isSet(p.width))
                s = p.width / natural.width();
            else if (isSet(p.height))
                s = p.height / natural.height();
            if (!std::isfinite(s)) s = 1;
            return natural * s;
        }
    }
    return natural;
}

QSizeF measure(Element& e, Proposal p) {
    switch (e.kind) {
        case Kind::empty:
            return {0, 0};
        case Kind::shape:
            return {isSet(p.width) ? p.width : 10, isSet(p.height) ? p.height : 10};
        case Kind::spacer:
            return {isSet(p.width) ? p.width : 0, isSet(p.height) ? p.height : 0};
        case Kind::text: {
            QSizeF s = e.text->measure(p.width);
            if (isSet(p.height) && s.height() > p.height + 0.01) s = e.text->measure(p.width, p.height);
            return s;
        }
        case Kind::symbol:
            return {symbolBox(e), symbolBox(e)};
        case Kind::image:
            return imageSize(e, p);
        case Kind::textField: {
            const double h = e.env->font.size * 1.25;
            return {isSet(p.width) ? p.width : 120, h};
        }
        case Kind::geometry:
            return {isSet(p.width) ? p.width : 10, isSet(p.height) ? p.height : 10};
        case Kind::vstack:
        case Kind::hstack: {
            const bool vertical = e.kind == Kind::vstack;
            double main = 0, cross = 0;
            distribute(e, p, vertical, main, cross);
            std::vector<Slot>& items = e.stackItems;
            if (!vertical && e.node().as<VAlign>() == VAlign::firstBaseline) {
                double maxB = 0, bottom = 0;
                for (Slot& s : items) maxB = std::max(maxB, firstBaseline(*s.e, QSizeF(s.main, s.cross)));
                for (Slot& s : items)
                    bottom = std::max(bottom, maxB - firstBaseline(*s.e, QSizeF(s.main, s.cross)) + s.cross);
                cross = bottom;
            }
            return vertical ? QSizeF(cross, main) : QSizeF(main, cross);
        }
        case Kind::zstack:
        case Kind::group: {
            const std::vector<Element*>& kids = kidsOf(e);
            double top = -infinity;
            for (Element* k : kids) top = std::max(top, priorityOf(k));
            double w = 0, h = 0;
            for (Element* k : kids) {
                if (priorityOf(k) < top) continue;
                const QSizeF s = sizeThatFits(*k, p);
                w = std::max(w, s.width());
                h = std::max(h, s.height());
            }
            return {w, h};
        }
        case Kind::scroll: {
            Element* c = activeChild(e);
            const QSizeF content = c ? sizeThatFits(*c, {p.width, unset}) : QSizeF();
            return {isSet(p.width) ? p.width : content.width(),
                    isSet(p.height) ? p.height : content.height()};
        }
        case Kind::frame: {
            Element* c = activeChild(e);
            const Proposal cp = frameProposal(e, p);
            const QSizeF cs = c ? sizeThatFits(*c, cp) : QSizeF(0, 0);
            return frameSize(e, cp, cs);
        }
        case Kind::padding: {
            Element* c = activeChild(e);
            const Insets in = paddingOf(e);
            const double dw = in.leading + in.trailing, dh = in.top + in.bottom;
            const QSizeF cs = c ? sizeThatFits(*c, {minus(p.width, dw), minus(p.height, dh)}) : QSizeF(0, 0);
            return {std::max(0.0, cs.width() + dw), std::max(0.0, cs.height() + dh)};
        }
        case Kind::fixedSize: {
            Element* c = activeChild(e);
            const auto& d = e.node().as<FixedSizeData>();
            return c ? sizeThatFits(*c, {d.h ? unset : p.width, d.v ? unset : p.height}) : QSizeF(0, 0);
        }
        default: {
            Element* c = activeChild(e);
            return c ? sizeThatFits(*c, p) : QSizeF(0, 0);
        }
    }
}

void placeChild(Element* c, QPointF at, QSizeF size) {
    if (c) place(*c, QRectF(at, size));
}

}  // namespace

QSizeF sizeThatFits(Element& e, Proposal p) {
    const unsigned pass = e.rt->pass;
    for (const auto& c : e.cache)
        if (c.pass == pass && same(c.w, p.width) && same(c.h, p.height)) return c.size;
    const QSizeF s = measure(e, p);
    auto& slot = e.cache[e.cacheNext];
    e.cacheNext = (e.cacheNext + 1) % 4;
    slot = {p.width, p.height, s, pass};
    return s;
}

double firstBaseline(Element& e, QSizeF size) {
    switch (e.kind) {
        case Kind::text:
            return e.text->firstBaseline();
        case Kind::padding: {
            Element* c = activeChild(e);
            const Insets in = paddingOf(e);
            return c ? in.top + firstBaseline(*c, {size.width() - in.leading - in.trailing,
                                                   size.height() - in.top - in.bottom})
                     : size.height();
        }
        case Kind::vstack:
        case Kind::hstack: {
            const std::vector<Element*>& kids = kidsOf(e);
            if (kids.empty()) return size.height();
            const QSizeF s = sizeThatFits(*kids[0], {size.width(), unset});
            return firstBaseline(*kids[0], s);
        }
        case Kind::frame: {
            Element* c = activeChild(e);
            if (!c) return size.height();
            const QSizeF cs = sizeThatFits(*c, frameProposal(e, {size.width(), size.height()}));
            const double y = alignOffset(size.height() - cs.height(), e.node().as<Alignment>().v);
            return y + firstBaseline(*c, cs);
        }
        default:
            if (isPassThrough(e.kind) || e.kind == Kind::fixedSize || e.kind == Kind::offset ||
                e.kind == Kind::overlay || e.kind == Kind::background) {
                Element* c = activeChild(e);
                return c ? firstBaseline(*c, size) : size.height();
            }
            return size.height();
    }
}

void place(Element& e, const QRectF& r) {
    if (e.frame != r) {
        // A moved frame repaints where it was and where it is now.
        e.rt->addDirty(e.frame);
        e.rt->addDirty(r);
    }
    e.frame = r;
    switch (e.kind) {
        case Kind::text:
            e.text->arrange(r.width(), r.height());
            return;
        case Kind::vstack:
        case Kind::hstack: {
            const bool vertical = e.kind == Kind::vstack;
            double main = 0, cross = 0;
            distribute(e, {r.width(), r.height()}, vertical, main, cross);
            std::vector<Slot>& items = e.stackItems;
            const double spacing = e.p(0);
            double pos = vertical ? r.top() : r.left();
            double maxB = 0;
            const bool baseline = !vertical && e.node().as<VAlign>() == VAlign::firstBaseline;
            if (baseline)
                for (Slot& s : items) maxB = std::max(maxB, firstBaseline(*s.e, QSizeF(s.main, s.cross)));
            for (Slot& s : items) {
                if (vertical) {
                    const double x = r.left() + alignOffset(r.width() - s.cross, e.node().as<HAlign>());
                    placeChild(s.e, {x, pos}, {isSpacer(s.e) ? 0 : s.cross, s.main});
                } else {
                    const VAlign a = e.node().as<VAlign>();
                    const double y = baseline ? r.top() + maxB - firstBaseline(*s.e, QSizeF(s.main, s.cross))
                                              : r.top() + alignOffset(r.height() - s.cross, a);
                    placeChild(s.e, {pos, y}, {s.main, isSpacer(s.e) ? 0 : s.cross});
                }
                pos += s.main + spacing;
            }
            return;
        }
        case Kind::zstack:
        case Kind::group: {
            const std::vector<Element*>& kids = kidsOf(e);
            const Alignment a = e.kind == Kind::zstack ? e.node().as<Alignment>() : Alignment::center;
            double top = -infinity;
            for (Element* k : kids) top = std::max(top, priorityOf(k));
            QSizeF topSize(0, 0);
            for (Element* k : kids)
                if (priorityOf(k) >= top)
                    topSize = topSize.expandedTo(sizeThatFits(*k, {r.width(), r.height()}));
            for (Element* k : kids) {
                // Lower-priority layers are offered the size the highest-priority ones took.
                const Proposal p = priorityOf(k) < top ? Proposal{topSize.width(), topSize.height()}
                                                       : Proposal{r.width(), r.height()};
                const QSizeF s = sizeThatFits(*k, p);
                placeChild(k,
                           {r.left() + alignOffset(r.width() - s.width(), a.h),
                            r.top() + alignOffset(r.height() - s.height(), a.v)},
                           s);
            }
            return;
        }
        case Kind::scroll: {
            Element* c = activeChild(e);
            if (!c) return;
            const QSizeF content = sizeThatFits(*c, {r.width(), unset});
            e.contentHeight = content.height();
            e.scrollOffset = std::clamp(e.scrollOffset, 0.0, std::max(0.0, content.height() - r.height()));
            placeChild(c, {r.left(), r.top() - e.scrollOffset}, {r.width(), content.height()});
            return;
        }
        case Kind::frame: {
            Element* c = activeChild(e);
            if (!c) return;
            const QSizeF cs = sizeThatFits(*c, frameProposal(e, {r.width(), r.height()}));
            const Alignment a = e.node().as<Alignment>();
            placeChild(c,
                       {r.left() + alignOffset(r.width() - cs.width(), a.h),
                        r.top() + alignOffset(r.height() - cs.height(), a.v)},
                       cs);
            return;
        }
        case Kind::padding: {
            Element* c = activeChild(e);
            const Insets in = paddingOf(e);
            const QSizeF inner(std::max(0.0, r.width() - in.leading - in.trailing),
                               std::max(0.0, r.height() - in.top - in.bottom));
            if (c)
                placeChild(c, {r.left() + in.leading, r.top() + in.top},
                           sizeThatFits(*c, {inner.width(), inner.height()}));
            return;
        }
        case Kind::offset: {
            Element* c = activeChild(e);
            if (c) placeChild(c, r.topLeft() + QPointF(e.p(0), e.p(1)), r.size());
            return;
        }
        case Kind::fixedSize: {
            Element* c = activeChild(e);
            if (!c) return;
            const auto& d = e.node().as<FixedSizeData>();
            const QSizeF cs = sizeThatFits(*c, {d.h ? unset : r.width(), d.v ? unset : r.height()});
            placeChild(c, {r.left() + (r.width() - cs.width()) / 2, r.top() + (r.height() - cs.height()) / 2},
                       cs);
            return;
        }
        case Kind::overlay:
        case Kind::background: {
            Element* base = activeChild(e, 0);
            Element* other = activeChild(e, 1);
            if (base) place(*base, r);
            if (other) {
                const QSizeF s = sizeThatFits(*other, {r.width(), r.height()});
                const Alignment a = e.node().as<Alignment>();
                placeChild(other,
                           {r.left() + alignOffset(r.width() - s.width(), a.h),
                            r.top() + alignOffset(r.height() - s.height(), a.v)},
                           s);
            }
            return;
        }
        case Kind::geometry: {
            if (e.geometrySize != r.size()) {
                e.geometrySize = r.size();
                Ctx ctx{Transaction{}, {}, e.env ? e.env : std::make_shared<Env>()};
                reconcileSlot(e, 0, e.node().as<std::function<View(QSizeF)>>()(r.size()), ctx);
            }
            Element* c = activeChild(e);
            if (c) placeChild(c, r.topLeft(), sizeThatFits(*c, {r.width(), r.height()}));
            return;
        }
        default: {
            Element* c = activeChild(e);
            if (c) place(*c, r);
            return;
        }
    }
}

}  // namespace kit
