// The order children are drawn in, shared by painting (back to front) and hit testing (front to back).
#include <algorithm>

#include "island/kit/runtime.h"

namespace kit {

double zIndexOf(Element* e) {
    return e->z;
}

void backToFront(Element& e, std::vector<Element*>& out) {
    out.clear();
    // A background is drawn under its base; a mask is no content of its own (its owner draws it).
    Element* under = e.kind == Kind::background ? activeChild(e, 1) : nullptr;
    Element* mask = e.kind == Kind::mask ? activeChild(e, 1) : nullptr;
    if (under) out.push_back(under);
    bool anyZ = false;
    for (auto& c : e.children) {
        if (c.get() == under || c.get() == mask) continue;
        out.push_back(c.get());
        anyZ = anyZ || zIndexOf(c.get()) != 0;
    }
    if (anyZ) std::stable_sort(out.begin(), out.end(), [](Element* a, Element* b) { return zIndexOf(a) < zIndexOf(b); });
}

std::vector<Element*> frontToBack(Element& e) {
    std::vector<Element*> order;
    backToFront(e, order);
    std::reverse(order.begin(), order.end());
    return order;
}

}  // namespace kit
