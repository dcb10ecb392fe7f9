// A type-erased value that can be compared for equality: view ids and watched values.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace kit {

// Wraps one value of a type known only at construction, so that ids and watched values of
// different types can be stored and compared alike. The constructor picks a holder for the type,
// and equality and hashing go through it. Copies share one unchanging holder.
class AnyValue {
public:
    AnyValue() = default;
    // The condition keeps an AnyValue from being wrapped in another one; it is copied instead.
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, AnyValue>>>
    AnyValue(const T& v) : holder_(make(v)) {}  // NOLINT: implicit by design

    bool empty() const { return !holder_; }
    // Equal values hash equally; a type without a hash of its own hashes to its type alone.
    size_t hash() const { return holder_ ? holder_->hash() : 0; }
    bool operator==(const AnyValue& o) const {
        if (!holder_ || !o.holder_) return !holder_ && !o.holder_;
        return holder_->equals(*o.holder_);
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual bool equals(const Base& o) const = 0;
        virtual const std::type_info& type() const = 0;
        virtual size_t hash() const = 0;
    };
    template <class T>
    struct Holder : Base {
        explicit Holder(T value) : v(std::move(value)) {}
        T v;
        bool equals(const Base& o) const override {
            // The type check must come first, since it makes the cast valid. An int 1 and a double
            // 1.0 are therefore unequal.
            return o.type() == typeid(T) && static_cast<const Holder&>(o).v == v;
        }
        const std::type_info& type() const override { return typeid(T); }
        size_t hash() const override {
            if constexpr (requires { std::hash<T>{}(v); })
                return std::hash<T>{}(v) ^ typeid(T).hash_code();
            else if constexpr (requires { qHash(v); })
                return static_cast<size_t>(qHash(v)) ^ typeid(T).hash_code();
            else
                return typeid(T).hash_code();
        }
    };
    template <class T>
    static std::shared_ptr<const Base> make(const T& v) {
        // C strings become QString, so they are compared by their text and not by address.
        if constexpr (std::is_convertible_v<T, const char*>)
            return std::make_shared<Holder<QString>>(QString(v));
        else
            return std::make_shared<Holder<T>>(v);
    }

    std::shared_ptr<const Base> holder_;
};

inline size_t qHash(const AnyValue& v, size_t seed = 0) {
    return v.hash() ^ seed;
}

}  // namespace kit
