#pragma once
#include <mutex>
#include <utility>

namespace engine {

// A value written on one thread (a service continuation) and read on another (the main loop):
// every read sees a whole old value or a whole new one, never a torn mix.
template <class T>
class SharedValue {
public:
    SharedValue() = default;
    explicit SharedValue(T initial) : value_(std::move(initial)) {}
    SharedValue(const SharedValue&) = delete;
    SharedValue& operator=(const SharedValue&) = delete;

    T Get() const {
        std::lock_guard lock(m_);
        return value_;
    }
    void Set(T value) {
        std::lock_guard lock(m_);
        value_ = std::move(value);
    }
    operator T() const { return Get(); }
    SharedValue& operator=(T value) {
        Set(std::move(value));
        return *this;
    }

private:
    mutable std::mutex m_;
    T value_{};
};

} // namespace engine
