#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

// Reports clicks on its object's 2D collider; switching the collider off stops them.
class ClickHandler : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    std::function<void(engine::GameObject*)> OnClick;

    void Awake() override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void EnableClick();
    void DisableClick();

private:
    engine::Ref<engine::Collider2D> _collider2D;
};
