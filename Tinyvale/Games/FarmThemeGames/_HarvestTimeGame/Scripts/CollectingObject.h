#pragma once
#include <functional>
#include <memory>
#include <string>

#include "RyxBase/GameUtils/Scripts/Basic/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
} // namespace engine
namespace RyxBase::GameUtils::Scripts::Basic {
class Draggable;
}
namespace RyxBase::GameUtils::Scripts {
class Container;
}

// One crop on its plant. A tap sends a copy of it straight to the basket; a drag carries a copy, which
// the basket takes or which wobbles back. Either way the crop leaves its plant until it regrows.
class CollectingObject : public RyxBase::GameUtils::Scripts::Entity,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IDropHandler,
                         public engine::ui::IEndDragHandler,
                         public engine::ui::IPointerUpHandler {
public:
    std::string templateName; // the copy's template, from its group
    int index = 0;            // its group's index
    engine::BindableEvent<> OnTapEvent;
    engine::BindableEvent<> OnPointerDownEvent;
    engine::BindableEvent<> OnDragEvent;
    engine::BindableEvent<> OnBeginDragEvent;
    engine::BindableEvent<> OnEndDragEvent;
    engine::BindableEvent<> OnPointerUpEvent;
    engine::Vec3 InitialScale{1, 1, 1};

    void Start() override;

    void Initialize(const std::string& objectToCreate, int queueIndex, const std::string& objectTag, std::function<void()> onPointerDown);

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnDrop(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

    void OnPointerUpDropAction();
    void TappedState();
    void PickedState();
    void ReGrowState();
    void WrongDropState(RyxBase::GameUtils::Scripts::Basic::Draggable* draggable);
    engine::GameObject* GetTheSpareObject();

    // Off its plant: shrinking, carried, in the regrowth queue or on its way back. Presses are
    // ignored then, so one crop never sends two copies.
    bool IsPicked() const { return _picked; }
    // Back on its plant (the regrowth routine and a refused drop end a pick here).
    void MarkRegrown() { _picked = false; }
    engine::GameObject* instantiatedObject() const { return _instantiatedObject.get(); }

    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<CollectingObject>(); }

private:
    engine::GameObject* MakeCopy();

    bool _wasTap = false;
    bool _isDragging = false;
    bool _picked = false;
    bool _pressed = false;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::GameObject> _instantiatedObject;
    engine::Ref<RyxBase::GameUtils::Scripts::Container> _detectedContainer;
    engine::Vec3 _startPosition{};
    std::string _initialSoringLayer;
    engine::Ref<engine::SpriteRenderer> _renderer;
    bool _started = false;
};
