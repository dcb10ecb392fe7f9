// Per-identity state: boxes that live as long as the view that owns them.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "island/kit/transaction.h"

namespace kit {

// A view's private state value. Every write redraws, like every published model field.
template <class T>
class Box {
public:
    explicit Box(T initial) : v_(std::move(initial)) {}
    const T& v() const { return v_; }
    void set(T value) {
        noteChange();  // before the change: the views may still have to take earlier writes
        v_ = std::move(value);
        if (const auto tell = owner_.lock()) (*tell)();
    }
    // Stores without redrawing: for what a body notes down from the values it draws now, to read in a
    // later run (a write from a hook would cost the views one more update for nothing).
    void keep(T value) { v_ = std::move(value); }

private:
    friend class StateCells;
    T v_;
    std::weak_ptr<const std::function<void()>> owner_;  // the view keeping the box, told of each write
};

// A value a view reads and writes without owning it: a box, or any getter and setter (a model field).
template <class T>
struct Binding {
    Binding() = default;
    Binding(std::shared_ptr<Box<T>> box)  // NOLINT: a box binds implicitly
        : get([box] { return box->v(); }), set([box](T v) { box->set(std::move(v)); }) {}
    Binding(std::function<T()> getter, std::function<void(T)> setter)
        : get(std::move(getter)), set(std::move(setter)) {}
    explicit operator bool() const { return get && set; }

    std::function<T()> get;
    std::function<void(T)> set;
};

// The boxes of one view identity, handed out in the order the body asks for them. A body should ask
// for the same types in the same order on every run: a cell asked for as another type than before
// starts again from the new initial value.
class StateCells {
public:
    template <class T>
    std::shared_ptr<Box<T>> box(T initial) {
        const size_t at = next_++;
        if (at < cells_.size() && cells_[at].type == typeid(T)) return std::static_pointer_cast<Box<T>>(cells_[at].box);
        auto b = std::make_shared<Box<T>>(std::move(initial));
        b->owner_ = onWrite;
        Cell cell{b, typeid(T)};
        if (at < cells_.size())
            cells_[at] = std::move(cell);
        else
            cells_.push_back(std::move(cell));
        return b;
    }
    // Called before each run of the owning body.
    void rewind() { next_ = 0; }
    // Told after each write of a box handed out from here on (the kit sets it).
    std::shared_ptr<const std::function<void()>> onWrite;

private:
    struct Cell {
        std::shared_ptr<void> box;
        std::type_index type;
    };
    std::vector<Cell> cells_;
    size_t next_ = 0;
};

}  // namespace kit
