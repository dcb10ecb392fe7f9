// The views' accessibility: labels and values on views, the items a stage shows, and the interfaces
// through which Qt hands them to assistive technologies.
#include "island/kit/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <mutex>

#include "island/kit/host.h"
#include "island/kit/runtime.h"

namespace kit {

namespace {

// Wraps the view in a new node with the view as its only child; the view itself is left unchanged
// and can be used elsewhere.
View accessibility(const View& base, AccessibilityData data) {
    auto n = std::make_shared<Node>();
    n->kind = Kind::accessibility;
    n->children = {base};
    n->data = std::make_shared<const AccessibilityData>(std::move(data));
    return View(std::move(n));
}

// Looks through the whole subtree, so a label put around a padded or framed button still counts as
// a button. A part marked as leaving is passed over with everything below it.
bool tappable(const Element& e) {
    if (e.leaving) return false;
    if (e.kind == Kind::button || e.kind == Kind::tap) return true;
    for (const auto& c : e.children)
        if (tappable(*c)) return true;
    return false;
}

// Gathers the words in tree order, parents before children. Empty texts are left out so that
// joining with spaces leaves no gaps: "Call", "" and "Suvi" become "Call Suvi".
void texts(const Element& e, QStringList& out) {
    if (e.leaving) return;
    if (e.kind == Kind::text && e.text && !e.text->plain().isEmpty()) out << e.text->plain();
    for (const auto& c : e.children) texts(*c, out);
}

// Shifts the element's frame into the stage's coordinates, the ones in which rect and childAt
// compare it with the host widget.
QRectF stageFrame(const Element& e) {
    return e.frame.translated(stageOffset(e));
}

// Walks the tree and stops at the first element that makes an item. A button with two texts is
// therefore one item named by both, not a button followed by two texts.
void collect(const Element& e, std::vector<AccessibleItem>& out) {
    if (e.leaving) return;
    if (e.kind == Kind::accessibility) {
        AccessibleItem item;
        item.frame = stageFrame(e);
        // Modifiers stacked on one view make one item.
        const Element* inner = &e;
        for (const Element* a = &e; a && a->kind == Kind::accessibility;
             a = a->children.empty() ? nullptr : a->children.front().get()) {
            // The walk goes from the outermost modifier inward and keeps the first name and value
            // that are not empty. With label "A" applied first and "B" after it, "B" is the outer
            // one and wins, while a value set between them is still found.
            const auto& d = a->node().as<AccessibilityData>();
            if (d.label && item.name.isEmpty()) item.name = *d.label;
            if (d.value && item.value.isEmpty()) item.value = *d.value;
            inner = a;
        }
        // Without a label the view is named by the words it shows, so a view with only a value
        // still has a name.
        if (item.name.isEmpty()) {
            QStringList words;
            texts(*inner, words);
            item.name = words.join(QLatin1Char(' '));
        }
        item.role = tappable(*inner) ? AccessibleItem::Role::button : AccessibleItem::Role::text;
        out.push_back(item);
        return;
    }
    if (e.kind == Kind::button || e.kind == Kind::tap) {
        QStringList words;
        texts(e, words);
        out.push_back({AccessibleItem::Role::button, words.join(QLatin1Char(' ')), {}, stageFrame(e)});
        return;
    }
    if (e.kind == Kind::text) {
        if (e.text && !e.text->plain().isEmpty())
            out.push_back({AccessibleItem::Role::text, e.text->plain(), {}, stageFrame(e)});
        return;
    }
    for (const auto& c : e.children) collect(*c, out);
}

// One item of a host widget, found again by its position on each question.
class ItemAccessible : public QAccessibleInterface {
public:
    ItemAccessible(HostWidget* host, int index) : host_(host), index_(index) {}

    // An item whose position is past the end of the current list is invalid, and becomes valid
    // again if the stage later shows enough items.
    bool isValid() const override { return host_ && index_ < int(items().size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host_ ? host_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The parent is looked up through Qt's registry, which hands back the interface that belongs
    // to the host widget.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(host_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text t) const override {
        const std::optional<AccessibleItem> i = item();
        if (!i) return {};
        if (t == QAccessible::Name) return i->name;
        if (t == QAccessible::Value) return i->value;
        return {};
    }
    // The frame is local to the host while Qt expects screen coordinates, so the corner is mapped
    // and the size only rounded.
    QRect rect() const override {
        const std::optional<AccessibleItem> i = item();
        if (!i) return {};
        return QRect(host_->mapToGlobal(i->frame.topLeft()).toPoint(), i->frame.size().toSize());
    }
    QAccessible::Role role() const override {
        const std::optional<AccessibleItem> i = item();
        return i && i->role == AccessibleItem::Role::button ? QAccessible::Button : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invalid = !isValid();
        return s;
    }

private:
    // The list is made anew for every question, so the answers follow the stage. The price is that
    // an item stands for a position: when something is inserted before it, the same object
    // describes another element.
    std::vector<AccessibleItem> items() const {
        return host_ ? accessibleItems(host_->stage()) : std::vector<AccessibleItem>{};
    }
    std::optional<AccessibleItem> item() const {
        std::vector<AccessibleItem> all = items();
        if (index_ >= int(all.size())) return std::nullopt;
        return all[size_t(index_)];
    }

    // Turns null when the widget is destroyed; the list is then empty and the questions are
    // answered as for a missing item.
    QPointer<HostWidget> host_;
    int index_;
};

// The host widget: its children are the items its stage shows now.
class HostAccessible : public QAccessibleWidget {
public:
    explicit HostAccessible(HostWidget* host) : QAccessibleWidget(host, QAccessible::Client), host_(host) {}
    ~HostAccessible() override {
        // The registry owns the items, so they are removed through it by their ids; deleting them
        // directly would leave its entries pointing at freed objects.
        for (ItemAccessible* kid : kids_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(kid));
    }

    int childCount() const override { return int(accessibleItems(host_->stage()).size()); }
    // Makes items up to the index asked for: with one present, asking for index 3 adds 1, 2 and 3,
    // so that an item's place in kids_ equals its own index. They are kept when the stage shows
    // fewer and serve again when it shows more.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        while (int(kids_.size()) <= index) {
            auto* kid = new ItemAccessible(host_, int(kids_.size()));
            QAccessible::registerAccessibleInterface(kid);  // the registry owns it
            kids_.push_back(kid);
        }
        return kids_[size_t(index)];
    }
    // An item kept from a longer list is found here but answered with -1, as it is no child at the
    // moment.
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (size_t i = 0; i < kids_.size(); ++i)
            if (kids_[i] == c) return int(i) < childCount() ? int(i) : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const std::vector<AccessibleItem> items = accessibleItems(host_->stage());
        const QPointF local = host_->mapFromGlobal(QPointF(x, y));
        // Goes from the last item to the first, so where frames overlap the one collected later is
        // returned.
        for (size_t i = items.size(); i-- > 0;)
            if (items[i].frame.contains(local)) return child(int(i));
        return nullptr;
    }

private:
    HostWidget* host_;
    // Mutable because child is const in Qt's interface yet has to create the items it returns.
    mutable std::vector<ItemAccessible*> kids_;
};

// Qt asks its factories about objects of other kinds too; null tells it that this one has no
// answer for them.
QAccessibleInterface* hostFactory(const QString&, QObject* object) {
    if (auto* host = dynamic_cast<HostWidget*>(object)) return new HostAccessible(host);
    return nullptr;
}

}  // namespace

View View::accessibilityLabel(const QString& label) const {
    // The value is left unset rather than empty, so a label and a value stacked on one view
    // complete each other in collect.
    return accessibility(*this, {label, std::nullopt});
}

View View::accessibilityValue(const QString& value) const {
    return accessibility(*this, {std::nullopt, value});
}

std::vector<AccessibleItem> accessibleItems(Stage& stage) {
    Runtime& rt = stage.runtime();
    // Pending changes are applied before the walk, so the items match the current state and not
    // the last drawn one. A stage without a root gives an empty list.
    rt.flush();
    std::vector<AccessibleItem> out;
    if (rt.root) collect(*rt.root, out);
    return out;
}

// May be called repeatedly and from several places: the factory is installed on the first call
// only.
void installAccessibility() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(hostFactory); });
}

}  // namespace kit
