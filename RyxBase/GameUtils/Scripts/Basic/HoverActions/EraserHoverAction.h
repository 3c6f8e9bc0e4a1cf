#pragma once
#include <string>

#include "RyxBase/GameUtils/Scripts/Basic/HoverActions/HoverAction.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"

namespace RyxBase::GameUtils::Scripts {
class SpriteRendererGroup;
}

namespace RyxBase::GameUtils::Scripts::Basic::HoverActions {

// Turns the dragged object into an eraser that fades out the containers it rubs over: a step per
// pass, or continuously (per physics step) while held over them with HoldToErase.
class EraserHoverAction : public HoverAction, public engine::ui::IDragHandler {
public:
    float AlphaChangePerSecond = 0.2f;
    bool HoldToErase = false;
    // Name of the template copied under an item when it is wiped out ("" for none).
    std::string TemplateToInstantiate;
    int NumItemsToErase = 1;
    bool AutoResetPosition = false;
    engine::BindableEvent<engine::Transform*> OnItemErase;
    engine::BindableEvent<> OnAllItemsErased;

    void Start() override;
    void FixedUpdate() override;

    void OnPointerDown(Draggable* draggable) override {}
    void OnDrag(Draggable* draggable, Container* container) override;
    void OnPointerUp(Draggable* draggable, Container* container) override;
    void OnDrag(engine::ui::PointerEventData& e) override;

    int itemsErased() const { return _itemsErased; }

private:
    bool MetContainer() const { return _containerInteractionCollider.get() != _draggableInteractionCollider.get(); }
    void Erase(float alphaChange);

    engine::Ref<Container> _container;
    engine::Ref<engine::Collider2D> _containerInteractionCollider;
    engine::Ref<engine::Collider2D> _draggableInteractionCollider;
    engine::Ref<SpriteRendererGroup> _spriteRendererGroup;
    bool _erase = true;
    int _itemsErased = 0;
};

} // namespace RyxBase::GameUtils::Scripts::Basic::HoverActions
