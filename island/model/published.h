// Field holders of the model: published ones make the views redraw on every assignment.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "island/kit/transaction.h"

namespace ostrel {

// A published field: every assignment, even of an equal value, is announced to the view kit first.
// An optional after-store hook lets a field report itself elsewhere (the Mac item to the host).
template <class T>
class Published {
public:
    Published() = default;
    Published(T value) : value_(std::move(value)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    Published& operator=(T value) {
        kit::noteChange();
        value_ = std::move(value);
        if (afterStore_) afterStore_();
        return *this;
    }
    // Changes the value in place; counts as one assignment.
    template <class F>
    void edit(F&& change) {
        kit::noteChange();
        change(value_);
        if (afterStore_) afterStore_();
    }

    const T& get() const { return value_; }
    operator const T&() const { return value_; }
    const T* operator->() const { return &value_; }

    void afterStore(std::function<void()> hook) { afterStore_ = std::move(hook); }

private:
    T value_{};
    std::function<void()> afterStore_;
};

// Optional published fields read like the optional they hold: `m.note->key`, `*m.note`, `if (m.note)`.
template <class T>
class Published<std::optional<T>> {
public:
    Published() = default;
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    Published& operator=(std::optional<T> value) {
        kit::noteChange();
        value_ = std::move(value);
        if (afterStore_) afterStore_();
        return *this;
    }
    Published& operator=(T value) { return *this = std::optional<T>(std::move(value)); }
    Published& operator=(std::nullopt_t) { return *this = std::optional<T>(); }
    template <class F>
    void edit(F&& change) {
        kit::noteChange();
        change(value_);
        if (afterStore_) afterStore_();
    }

    const std::optional<T>& get() const { return value_; }
    operator const std::optional<T>&() const { return value_; }
    bool has_value() const { return value_.has_value(); }
    explicit operator bool() const { return value_.has_value(); }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }

    void afterStore(std::function<void()> hook) { afterStore_ = std::move(hook); }

private:
    std::optional<T> value_;
    std::function<void()> afterStore_;
};

// A plain field whose every assignment runs an observer, without redrawing anything by itself.
template <class T>
class Watched {
public:
    Watched() = default;
    Watched(T value) : value_(std::move(value)) {}
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

    Watched& operator=(T value) {
        value_ = std::move(value);
        if (observer_) observer_();
        return *this;
    }
    const T& get() const { return value_; }
    operator const T&() const { return value_; }

    void observe(std::function<void()> observer) { observer_ = std::move(observer); }

private:
    T value_{};
    std::function<void()> observer_;
};

}  // namespace ostrel
