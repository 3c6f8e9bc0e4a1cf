#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Implemented by components that answer animation events. An event goes to every component of the
// animated object (the one carrying the Animator or Animation) that implements this, enabled or not,
// in component order; each returns true when it knew the function. An event nobody knows is logged
// once. A receiver may disable or destroy the object; the player then sends nothing more.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const std::string& function, const AnimationEventArgs& args) = 0;
};

// Named callbacks for objects built in code, so a template can answer an event without a class:
//   go->AddComponent<AnimationEventCallbacks>()->Bind("OnOpened", [this](const AnimationEventArgs&) {...});
class AnimationEventCallbacks : public Component, public IAnimationEventReceiver {
public:
    using Callback = std::function<void(const AnimationEventArgs&)>;
    void Bind(const std::string& function, Callback callback);
    void Unbind(const std::string& function);
    bool OnAnimationEvent(const std::string& function, const AnimationEventArgs& args) override;

private:
    std::map<std::string, Callback, std::less<>> callbacks_;
};

// Sends one event to `target`'s receivers. Safe when a receiver disables or destroys the object:
// later receivers on a dead object are skipped. Returns whether anyone handled it.
bool SendAnimationEvent(GameObject& target, const AnimationEvent& event, const AnimationClip& clip);

} // namespace engine
