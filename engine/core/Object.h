#pragma once
#include <memory>
#include <string>

namespace engine {

// Shared by an object and every Ref to it; `alive` turns false when the object is destroyed.
struct ObjectState {
    bool alive = true;
};

// Base of game objects and components: carries the liveness that Ref<T> reads.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return state_->alive; }
    const std::shared_ptr<ObjectState>& State() const { return state_; }
    int GetInstanceID() const { return id_; }
    // Engine use: refs read null from here on.
    void MarkDead() { state_->alive = false; }

private:
    std::shared_ptr<ObjectState> state_;
    int id_;
};

// Weak handle to a game object or component: reads as null once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) state_ = static_cast<const Object*>(p)->State();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : state_(o.StateRef()), ptr_(o.Raw()) {}

    T* get() const { return (state_ && state_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsNull() const { return get() == nullptr; }
    void Reset() { state_.reset(); ptr_ = nullptr; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // For conversions between Ref types; not for reading the object.
    const std::shared_ptr<ObjectState>& StateRef() const { return state_; }
    T* Raw() const { return ptr_; }

private:
    std::shared_ptr<ObjectState> state_;
    T* ptr_ = nullptr;
};

template <class T>
bool IsAlive(const T* p) {
    return p && static_cast<const Object*>(p)->IsAlive();
}

} // namespace engine
