#pragma once
#include <memory>
#include <string>

#include "RyxBase/GameUtils/Scripts/Basic/Entity.h"
#include "RyxBase/GameUtils/Scripts/Basic/SpriteRendererGroup.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventSystem.h"

namespace RyxBase::GameUtils::Scripts {
class Container;
}
namespace RyxBase::GameUtils::Scripts::Basic::HoverActions {
class HoverAction;
}

namespace RyxBase::GameUtils::Scripts::Basic {

enum class ObjectResetType { None = 0, ResetPosition = 1, ShakeAndResetPosition = 2 };

// An entity that follows the finger (optionally inside a box), grows, tilts and comes to the front
// while held, and on release goes to the first accepting Container under it; a refused drop shakes
// it and sends it back.
class Draggable : public Entity,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IPointerUpHandler {
public:
    using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

    float wrongShakeZval = 15;
    float dragDelay = 0.6f;
    ObjectResetType onIncorrectHandle = ObjectResetType::ShakeAndResetPosition;
    float resetDuration = 0.5f;
    bool isHover = false;
    engine::BindableEvent<> onPointerDownEvent;
    engine::BindableEvent<> onDragEvent;
    engine::BindableEvent<> onCorrectHandledEvent;
    engine::BindableEvent<> onIncorrectHandledEvent;
    engine::BindableEvent<> onPointerUpEvent;
    engine::BindableEvent<> onHoverEvent;
    AudioClipPtr correctFeedbackClip;
    AudioClipPtr incorrectFeedbackClip;
    bool playCorrectFeedbackSound = false;
    bool playIncorrectFeedbackSound = false;
    bool setSortingOrder = false;
    int sortingOrder = 0;
    bool shouldScale = false;
    float draggingScale = 1;
    float scalingDuration = 0.5f;
    engine::Ease scalingEase = engine::Ease::InOutCubic;
    bool shouldRotate = false;
    float rotationAngle = 1;
    float rotationDuration = 0.5f;
    engine::Ease rotationEase = engine::Ease::InOutCubic;
    engine::Ref<engine::BoxCollider2D> boundingBox;

    void Awake() override;
    void Start() override;

    bool IsDraggable() const { return isDraggable; }
    void SetIsDraggable(bool value) { isDraggable = value; }
    engine::Vec3 InitialPos() const { return _initialPos; }
    void SetInitialPos(engine::Vec3 value) { _initialPos = value; }
    SpriteRendererGroup* GetSpriteRendererGroup() const { return _spriteRendererGroup.get(); }

    void ResetPosition(float duration);
    void ResetPosition(ObjectResetType resetType, float duration);

    void OnPointerDown(engine::ui::PointerEventData& e) final;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

    // Screen pixels to the world point on the camera's plane; without a camera the pixels are taken as
    // world units. Every pointer conversion of the drag-and-drop family goes through here.
    static engine::Vec3 ScreenToWorld(const engine::Camera* camera, engine::Vec2 screen);

    // The containers under the interaction collider, in the order the physics query returns them.
    std::vector<Container*> ContainersUnder() const;

protected:
    bool isDraggable = true;
    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _posDelta{};

private:
    engine::Vec3 DragTarget(engine::Vec2 screen) const;
    engine::Camera* PointerCamera() const;
    void HandleMovementAndScale(float moveDuration);
    void PlayFeedback(const AudioClipPtr& clip, bool correct);

    std::string _prevSortingLayer;
    int _prevSortingOrder = 0;
    engine::Vec3 _initialPos{};
    float _initialRotation = 0;
    engine::Ref<SpriteRendererGroup> _spriteRendererGroup;
    engine::Bounds _bounds;
    bool _hasBounds = false;
    engine::Vec3 _initialScale{1, 1, 1};
    bool _isPointerDown = false;
    engine::Ref<HoverActions::HoverAction> _hoverAction;
};

} // namespace RyxBase::GameUtils::Scripts::Basic
