#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Multicast callback. Listeners added with an owner are skipped (and dropped) once the owner is destroyed,
// so a lambda capturing a dead component never runs. Listeners may add or remove listeners while invoked.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) { return AddImpl(std::move(fn), nullptr); }
    int Add(const Object* owner, Fn fn) { return AddImpl(std::move(fn), owner ? owner->State() : nullptr); }
    void Remove(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->id == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAll() { listeners_.clear(); }
    int Count() const { return static_cast<int>(listeners_.size()); }
    bool Empty() const { return listeners_.empty(); }

    int operator+=(Fn fn) { return Add(std::move(fn)); }
    void operator-=(int id) { Remove(id); }

    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        bool sawDead = false;
        for (auto& l : snapshot) {
            if (l.owned && !(l.owner && l.owner->alive)) {
                sawDead = true;
                continue;
            }
            if (!Contains(l.id)) continue; // removed by an earlier listener
            l.fn(args...);
        }
        if (sawDead)
            std::erase_if(listeners_, [](const Listener& l) { return l.owned && !(l.owner && l.owner->alive); });
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Listener {
        int id;
        Fn fn;
        std::shared_ptr<ObjectState> owner;
        bool owned;
    };
    int AddImpl(Fn fn, std::shared_ptr<ObjectState> owner) {
        if (!fn) return 0;
        int id = ++nextId_;
        bool owned = owner != nullptr;
        listeners_.push_back({id, std::move(fn), std::move(owner), owned});
        return id;
    }
    bool Contains(int id) const {
        for (auto& l : listeners_)
            if (l.id == id) return true;
        return false;
    }
    std::vector<Listener> listeners_;
    int nextId_ = 0;
};

// An event that object templates bind in their builders (the editor-bindable kind).
template <class... Args>
class BindableEvent : public Event<Args...> {
public:
    using Fn = typename Event<Args...>::Fn;
    int AddListener(Fn fn) { return this->Add(std::move(fn)); }
    int AddListener(const Object* owner, Fn fn) { return this->Add(owner, std::move(fn)); }
    void RemoveListener(int id) { this->Remove(id); }
    void RemoveAllListeners() { this->RemoveAll(); }
};

} // namespace engine
