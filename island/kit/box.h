// Per-identity state: boxes that live as long as the view that owns them.
#pragma once

#include <memory>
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
    }

private:
    T v_;
};

// The boxes of one view identity, handed out in the order the body asks for them.
class StateCells {
public:
    template <class T>
    std::shared_ptr<Box<T>> box(T initial) {
        if (next_ < cells_.size()) return std::static_pointer_cast<Box<T>>(cells_[next_++]);
        auto b = std::make_shared<Box<T>>(std::move(initial));
        cells_.push_back(b);
        ++next_;
        return b;
    }
    // Called before each run of the owning body.
    void rewind() { next_ = 0; }

private:
    std::vector<std::shared_ptr<void>> cells_;
    size_t next_ = 0;
};

}  // namespace kit
