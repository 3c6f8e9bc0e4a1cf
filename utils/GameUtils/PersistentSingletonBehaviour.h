#pragma once
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace NUX::GameUtils {

// The full C++ name of a type, e.g. "Game::ScoreKeeper".
std::string FullTypeName(const std::type_info& type);

// A singleton that makes its own object on first use and survives scene changes; a later copy
// destroys its whole object. Derived classes that override Awake call the base first and return
// when the object is no longer the instance.
template <class T>
class PersistentSingletonBehaviour : public engine::Component {
public:
    static T* Instance() {
        if (!instance_) {
            const std::string name = FullTypeName(typeid(T));
            engine::Log::Info("Creating singleton instance of " + name);
            auto* go = engine::GameObject::Create(name);
            T* made = go->template AddComponent<T>();
            instance_ = engine::Ref<T>(made);
            engine::DontDestroyOnLoad(go);
        }
        return instance_.get();
    }

protected:
    void Awake() override {
        if (instance_ && instance_.get() != static_cast<T*>(this)) {
            engine::Destroy(gameObject());
            return;
        }
        instance_ = engine::Ref<T>(static_cast<T*>(this));
        engine::DontDestroyOnLoad(gameObject());
    }

private:
    static inline engine::Ref<T> instance_;
};

} // namespace NUX::GameUtils
