#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace KidsAppPlugin {

// A full-screen panel on top of the UI that swallows every touch reaching it while anyone holds it.
// Blocking is a set of holds: each owner (a scene switch, a popup slide, a button press, a game)
// takes and releases its own, touch is free only when none is held, and an owner that is destroyed
// lets go of its hold. The back key is blocked exactly while touch is.
class TouchBlockHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> touchBlockPanel;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The shared hold of the screen in play, for callers that block and free touch as a switch; the
    // screen's unload releases it.
    void BlockTouch(bool value);
    // Takes (true) or releases (false) `owner`'s hold; an owner holds at most one. A null owner is
    // the shared hold.
    void Hold(const engine::Object* owner, bool value);
    bool IsHeldBy(const engine::Object* owner) const;
    // True while touches are being swallowed.
    bool IsTouchEnabled() const;
    int HoldCount() const;
    // Owners destroyed since the last look let go of their holds (after every frame, and on Update).
    void DropGoneOwners();
    // Names of the owners holding now, for the log line of a screen left blocked.
    std::string HolderNames() const;

private:
    struct HoldEntry {
        const engine::Object* owner; // identity only; read through `state`
        std::shared_ptr<engine::ObjectState> state; // empty for the shared hold
        bool Live() const { return !owner || (state && state->alive); }
    };
    void Apply();

    std::vector<HoldEntry> holds_;
    bool applied_ = false;
    int unloadListener_ = 0;
};

} // namespace KidsAppPlugin
