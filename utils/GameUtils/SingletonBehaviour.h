#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace NUX::GameUtils {

// Base of scene singletons: the most recently created copy of T is the one Instance() returns.
// Derived classes that override Awake call SingletonBehaviour<T>::Awake() first.
template <class T>
class SingletonBehaviour : public engine::Component {
public:
    // Null before any copy exists and once the registered copy is destroyed.
    static T* Instance() { return instance_.get(); }

protected:
    void Awake() override { instance_ = engine::Ref<T>(static_cast<T*>(this)); }

    void OnDestroy() override {
        // Only the registered copy lets go: a stray duplicate going away must not orphan the live one.
        if (instance_.Raw() == static_cast<T*>(this)) instance_.Reset();
    }

private:
    static inline engine::Ref<T> instance_;
};

} // namespace NUX::GameUtils
