#pragma once
#include <string>

#include "RyxBase/GameUtils/Scripts/Basic/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class TweenAnimation;
class SortingGroup;
class Transform;
} // namespace engine

namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts {

// A drop area: the page that takes stickers, or the bin.
class StickersContainer : public engine::Component {
public:
    std::string tagToCompare;
    engine::BindableEvent<engine::Transform*> onHandleInteraction;
};

// A sticker on the page: it follows a drag, shrinks away on the bin, and flies back to where it was
// picked up when let go too near the top of the screen.
class StickerController : public RyxBase::GameUtils::Scripts::Entity,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler,
                          public engine::ui::IDragHandler {
public:
    static constexpr float kFollowSeconds = 0.3f;

    // Template data.
    std::string UniqueID;
    engine::Ref<engine::TweenAnimation> _shrinkAnim;
    std::string deleteTag;
    engine::BindableEvent<> onPointerDownEvent, onDragEvent, onCorrectHandledEvent, onPointerUpEvent, onIncorrectHandledEvent, onHoverEvent;

    // Run time.
    bool isDraggable = true;
    float maxAllowedY = 0;

    void Awake() override;
    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

    void PressAt();
    void DragTo(engine::Vec3 world);
    void Release();

    bool IsAValidDropPosition(engine::Vec3 position) const;
    void CheckAndRespond();
    void RespondToDelete();
    void OnTappedOnSticker();
    engine::Collider2D* GetInteractionCollider() const { return Entity::GetInteractionCollider(); }
    void ResetPosition(float duration);
    void HandleMovementAndScale(float moveDuration);
    engine::Vec3 initialPos() const { return _initialPos; }

private:
    engine::Vec3 _initialPos{};
    engine::Tween move_;
};

// Draws a sticker over the ones before it: each gets the game's next sorting order.
class SortingGroupUpdater : public engine::Component {
public:
    void Start() override;
    void SetTopSortingGroup();
    void UpdateTheSortingGroup();
    void ResetSortingGroup();

private:
    engine::Ref<engine::SortingGroup> _sortingGroup;
    std::string _mySortingLayer;
};

} // namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts
