#pragma once
#include <string>

#include "Tinyvale/Games/ShapePuzzle/Scripts/ShelfObjectData.h"
#include "core/DragDropHandler.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace ShapePuzzle {

// A shape to drag (Pop) or the outline it fits (Outline). A shape let go near the outline of its name
// snaps in; anywhere else it shakes and goes home.
class ShadowMatchShelfObjectsScript : public DragDropHandler,
                                      public IInteractable,
                                      public engine::ui::IPointerDownHandler,
                                      public engine::ui::IPointerUpHandler {
public:
    static constexpr float wrongShakeZvalue = 15;
    static constexpr float pickAnimationDuration = 0.1f;
    static constexpr float wrongAnimationDuration = 0.5f;
    static constexpr float kDropRadius = 0.5f;

    engine::Ref<engine::SpriteRenderer> _popSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> _highlightSpriteRenderer;

    void Awake() override;

    void InitializePop(const ShelfObjectData& data, int sortingOrder, bool draggable, engine::Vec3 initialScale,
                       const std::string& objectName);
    void InitializeShadow(const std::shared_ptr<engine::Sprite>& sprite, int sortingOrder, bool draggable,
                          engine::Vec3 initialScale, const std::string& objectName);
    void SetScale(engine::Vec3 scale);
    void SetMatchScale(float scale);
    void SetSortingOrder(int order);
    void SetIsDraggable(bool value) { isDraggable = value; }
    // Grows in to its size with the spawn sound.
    void Animate();
    // The unfilled outline of `typeName` nearest within reach, both marked filled; null for none.
    IInteractable* GetInteractableObject(const std::string& typeName);
    engine::Routine WrongMethod();
    void BackToOriginalPos(float duration);

    void DragStartMethod(engine::GameObject*, engine::Vec3) {}
    void DragUpdateMethod(engine::GameObject*, engine::Vec3 screenPosition);
    void DragCompleteMethod(engine::GameObject*, engine::Vec3) {}

    void OnPointerDown(engine::ui::PointerEventData&) override;
    void OnPointerUp(engine::ui::PointerEventData&) override;

    std::string GetItemTypeName() const override { return myObjectName; }
    void SwapSprite(std::shared_ptr<engine::Sprite> sprite) override;
    engine::Transform* GetTransform() override;
    engine::Routine Drop(engine::Transform*) override { co_return; }

    bool isFilled() const { return isFilled_; }
    void setFilled(bool v) { isFilled_ = v; }
    bool draggable() const { return isDraggable; }
    ShelfObjectType type() const { return _shelfObjectType; }
    engine::Vec3 initialScale() const { return _initialScale; }
    engine::Vec3 matchScale() const { return _matchScale; }
    int sortingOrder() const;

private:
    void RightDrop(ShadowMatchShelfObjectsScript& outline);
    void WrongDrop();

    bool isDraggable = false;
    bool isFilled_ = false;
    bool picked_ = false;
    std::string myObjectName;
    engine::Vec3 originalPosition{0, 0, 0}; // never assigned: home is the spawn point itself
    ShelfObjectData _shelfObjectData;
    ShelfObjectType _shelfObjectType = ShelfObjectType::Pop;
    engine::Vec3 _initialScale{1, 1, 1};
    engine::Vec3 _matchScale{1, 1, 1};
};

} // namespace ShapePuzzle
