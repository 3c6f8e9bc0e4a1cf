/*
 * Delivers a clip event to the components of an object that can receive it, and lets code answer
 * events through callbacks looked up by name. Receivers run arbitrary code, so the sender works
 * from a list of refs gathered beforehand and checks each again before calling it.
 */
#include "engine/anim/AnimationEvents.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Binding a name again replaces its callback. The callback must not be empty, since calling an
// empty std::function throws.
void AnimationEventCallbacks::Bind(const std::string& function, Callback callback) {
    callbacks_[function] = std::move(callback);
}

void AnimationEventCallbacks::Unbind(const std::string& function) { callbacks_.erase(function); }

bool AnimationEventCallbacks::OnAnimationEvent(const std::string& function, const AnimationEventArgs& args) {
    auto it = callbacks_.find(function);
    if (it == callbacks_.end()) return false;
    Callback fn = it->second; // the callback may unbind itself
    fn(args);
    return true;
}

bool SendAnimationEvent(GameObject& target, const AnimationEvent& event, const AnimationClip& clip) {
    // The copy leaves the clip's shared event untouched. `event` and `clip` are used by reference
    // across the calls, so the caller must keep both alive.
    AnimationEventArgs args = event.args;
    args.clip = &clip;
    args.time = event.time;
    std::vector<Ref<Component>> receivers;
    for (auto& c : target.Components())
        if (c->IsAlive() && dynamic_cast<IAnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    Ref<GameObject> self(&target);
    bool handled = false;
    for (auto& r : receivers) {
        if (!self) break;
        Component* c = r.get();
        if (!c) continue;
        // The call stands before `|| handled` so that short-circuiting can't skip later receivers
        // once one has answered.
        handled = dynamic_cast<IAnimationEventReceiver*>(c)->OnAnimationEvent(event.functionName, args) || handled;
    }
    return handled;
}

} // namespace engine
