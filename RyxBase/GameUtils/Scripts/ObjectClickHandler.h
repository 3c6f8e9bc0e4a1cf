#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class AudioClip;
class GameObject;
} // namespace engine

// A tappable sprite that can also ask, every late frame, whether it should go away.
class ObjectClickHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    // Answers true when the object at this world point should be destroyed now.
    using CheckDestroy = std::function<bool(engine::Vec2)>;

    std::shared_ptr<engine::AudioClip> _tapSound; // template data

    // Every handler added runs, in order, with the tapped object (a keyboard balloon takes two).
    engine::Event<engine::GameObject*> OnTap;
    CheckDestroy CheckDestroyFunc;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void LateUpdate() override;
};
