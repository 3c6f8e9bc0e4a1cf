#pragma once
#include "RyxBase/GameUtils/Scripts/Basic/Entity.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace RyxBase::GameUtils::Scripts {

// An entity that turns a quick press and release (under 0.2 s of game time) into onTap.
class Tappable : public Entity, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    static constexpr float kTapTime = 0.2f;
    static constexpr const char* kUntagged = "Untagged";

    engine::BindableEvent<> onTap;
    bool isTappable = true;

    void Start() override;

    // Not a handler the event system calls (the class does not take clicks); for subclasses and callers.
    virtual void OnPointerClick(engine::ui::PointerEventData& e);
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

protected:
    float _pointerDownTime = 0;
    void OnTagChanged() override { ResolveUntaggedRule(); }

private:
    // From the first frame on, the first non-empty key decides once: "Untagged" makes the entity
    // untappable. Resolved when the key is seen, not by polling every frame.
    void ResolveUntaggedRule();
    bool untaggedRulePending_ = false;
};

} // namespace RyxBase::GameUtils::Scripts
