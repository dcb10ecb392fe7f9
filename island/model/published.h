// Field holders of the model: published ones make the views redraw on every assignment.
#pragma once

#include <QString>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "island/kit/transaction.h"

namespace ostrel {

// Whether two values of T that compare equal draw alike in every view: numbers (bit for bit), flags,
// enumerations and texts, and optionals of them. Records are left out, since some compare only part of
// what they hold.
template <class T>
inline constexpr bool drawsAlikeWhenEqual = std::is_arithmetic_v<T> || std::is_enum_v<T>;
template <>
inline constexpr bool drawsAlikeWhenEqual<QString> = true;

// Whether storing `next` over `held` changes nothing a view can show.
template <class T>
bool unchangedBy(const T& held, const T& next) {
    if constexpr (std::is_floating_point_v<T>)
        return std::memcmp(&held, &next, sizeof(T)) == 0;  // 0 and -0 differ, a NaN equals itself
    else if constexpr (drawsAlikeWhenEqual<T>)
        return held == next;
    else
        return false;
}

// A published field: every assignment, even of an equal value, is announced to the view kit first
// (an equal one as such, so that it costs no rebuild of its own).
// An optional after-store hook lets a field report itself elsewhere (the Mac item to the host).
template <class T>
class Published {
public:
    Published() = default;
    Published(T value) : value_(std::move(value)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    Published& operator=(T value) {
        kit::noteChange(!unchangedBy(value_, value));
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
        const bool same = value_.has_value() == value.has_value() && (!value || unchangedBy(*value_, *value));
        kit::noteChange(!same);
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
