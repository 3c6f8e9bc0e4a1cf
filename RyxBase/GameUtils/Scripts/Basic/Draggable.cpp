/*
 * Lets a finger carry an object and hands it to a Container on release. OnPointerDown records the
 * pose and sorting to return to, OnDrag moves the object and reports hovers, and OnPointerUp
 * offers it to the containers beneath. The outcome is raised as a correct or incorrect event;
 * Awake hooks the incorrect one to ResetPosition, which shakes the object and then follows
 * onIncorrectHandle. isDraggable is false during a reset, so a new press can't record a
 * half-restored pose.
 */
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"

#include <algorithm>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/HoverActions/HoverAction.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "utils/Extensions/BehaviourExtensions.h"

namespace RyxBase::GameUtils::Scripts::Basic {

namespace {
constexpr float kShakeDuration = 0.5f;
constexpr float kSecondShakeZ = 30;
constexpr int kShakeVibrato = 10;
constexpr float kShakeElasticity = 5; // the tween library takes at most 1
} // namespace

engine::Vec3 Draggable::ScreenToWorld(const engine::Camera* camera, engine::Vec2 screen) {
    // Without a camera, the screen coordinates themselves serve as world coordinates.
    if (!camera) return {screen.x, screen.y, 0};
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void Draggable::Awake() {
    Entity::Awake();
    onIncorrectHandledEvent.AddListener(this, [this] { ResetPosition(resetDuration); });
    // Measured in Awake because Start disables the bounding box's collider.
    _hasBounds = static_cast<bool>(boundingBox);
    if (_hasBounds) {
        engine::Bounds box = boundingBox->bounds();
        engine::Vec3 half{};
        if (_touchCollider2D) {
            engine::Vec3 size = _touchCollider2D->bounds().size();
            half = {size.x * 0.5f, size.y * 0.5f, 0};
        }
        // Shrinks the box by half the shape's size so its edges stay inside: a box from 0 to 10
        // and a shape 2 wide let the centre run from 1 to 9. This assumes the pivot is at the
        // shape's centre.
        engine::Vec3 lo = box.min() + half, hi = box.max() - half;
        _bounds = engine::Bounds::FromMinMax(lo, hi);
    }
}

void Draggable::Start() {
    _camera = engine::Camera::main();
    if (_hasBounds && boundingBox) boundingBox->SetEnabled(false);
    // Whether a clip of its own is set is decided here, on the first frame.
    if (playCorrectFeedbackSound) {
        bool own = static_cast<bool>(correctFeedbackClip);
        onCorrectHandledEvent.AddListener(this, [this, own] { PlayFeedback(own ? correctFeedbackClip : nullptr, true); });
    }
    if (playIncorrectFeedbackSound) {
        bool own = static_cast<bool>(incorrectFeedbackClip);
        onIncorrectHandledEvent.AddListener(this, [this, own] { PlayFeedback(own ? incorrectFeedbackClip : nullptr, false); });
    }
    if (setSortingOrder)
        onCorrectHandledEvent.AddListener(this, [this] {
            // The group is looked up when the event fires, since Start assigns it further down.
            if (_spriteRendererGroup) _spriteRendererGroup->SetSortingOrder(_prevSortingOrder);
        });
    if (isHover) _hoverAction = GetComponent<HoverActions::HoverAction>();
    _spriteRendererGroup = GetComponent<SpriteRendererGroup>();
    if (!_spriteRendererGroup) {
        // Later code changes layer and order through a group, so an object without one gets one
        // covering its child renderers.
        auto* group = gameObject()->AddComponent<SpriteRendererGroup>();
        group->PopulateSpriteRenderersWithChildren();
        _spriteRendererGroup = group;
    }
}

engine::Camera* Draggable::PointerCamera() const {
    // A camera made after the first frame (or one replaced since) is found when the finger needs it.
    return _camera ? _camera.get() : engine::Camera::main();
}

void Draggable::PlayFeedback(const AudioClipPtr& clip, bool correct) {
    auto* app = PluginManager::Instance();
    if (!app) return;
    if (clip) app->PlaySound(clip);
    else app->PlaySound(correct ? CommonSound::RightFeedback : CommonSound::WrongFeedback);
}

engine::Vec3 Draggable::DragTarget(engine::Vec2 screen) const {
    engine::Vec3 target = ScreenToWorld(PointerCamera(), screen) + _posDelta;
    if (_hasBounds) {
        engine::Vec3 lo = _bounds.min(), hi = _bounds.max();
        // Clamping the target rather than the finger lets the object slide along an edge while the
        // finger is outside the box.
        target.x = std::max(std::min(target.x, hi.x), lo.x);
        target.y = std::max(std::min(target.y, hi.y), lo.y);
    }
    return target;
}

std::vector<Container*> Draggable::ContainersUnder() const {
    std::vector<Container*> out;
    engine::Collider2D* mine = GetInteractionCollider();
    if (!mine) return out;
    std::vector<engine::Collider2D*> hits;
    engine::Physics2D::OverlapCollider(*mine, ContactFilter(), hits);
    for (engine::Collider2D* c : hits) {
        // The container is looked for on the parent of the collider that was hit, so a collider
        // placed on the container's own object doesn't lead to it. A container with two such
        // colliders can appear twice.
        engine::Transform* parent = c->transform()->parent();
        if (!parent) continue;
        if (auto* container = parent->gameObject()->GetComponent<Container>()) out.push_back(container);
    }
    return out;
}

void Draggable::OnPointerDown(engine::ui::PointerEventData& e) {
    if (!isDraggable) return;
    engine::Transform* t = transform();
    // Set after the isDraggable check, so drag and release events following a refused press are
    // ignored too.
    _isPointerDown = true;
    _initialRotation = t->eulerAngles().z;
    // Kept in local space, matching the DoLocalMove that brings the object back.
    _initialPos = t->localPosition();
    _initialScale = t->localScale();
    if (_spriteRendererGroup) {
        // Read before the order is raised below; otherwise the raised value would be the one
        // restored.
        _prevSortingLayer = _spriteRendererGroup->SortingLayer();
        _prevSortingOrder = _spriteRendererGroup->SortingOrder();
    }
    // Keeps the grip point under the finger: with the object at x = 5 and the finger at 4 the
    // delta is 1, so moving the finger to 6 targets 7.
    _posDelta = t->position() - ScreenToWorld(PointerCamera(), e.position);
    onPointerDownEvent.Invoke();
    if (isHover && _hoverAction) _hoverAction->OnPointerDown(this);
    if (shouldRotate)
        engine::DoRotate(t, {0, 0, rotationAngle}, rotationDuration, engine::RotateMode::Fast).SetEase(rotationEase);
    if (setSortingOrder && _spriteRendererGroup) _spriteRendererGroup->SetSortingOrder(sortingOrder);
    if (shouldScale) engine::DoScale(t, {draggingScale, draggingScale, 1}, scalingDuration).SetEase(scalingEase);
}

void Draggable::OnDrag(engine::ui::PointerEventData& e) {
    if (!isDraggable || !_isPointerDown) return;
    onDragEvent.Invoke();
    engine::DoMove(transform(), DragTarget(e.position), dragDelay * 0.5f).SetEase(engine::Ease::OutBack);
    if (!isHover) return;
    for (Container* c : ContainersUnder()) {
        // The first container that accepts the hover wins, and the rest aren't asked.
        if (!c->OnHandlingHoverObject(this)) continue;
        if (_hoverAction) _hoverAction->OnDrag(this, c);
        onHoverEvent.Invoke();
        break;
    }
}

void Draggable::OnPointerUp(engine::ui::PointerEventData& e) {
    if (!isDraggable || !_isPointerDown) return;
    _isPointerDown = false;
    // Stops tweens left from the drag before the final move. This has to come before the
    // containers are asked, because an accepting one starts its own tweens on this transform.
    engine::Tweens::Kill(transform());
    engine::DoMove(transform(), DragTarget(e.position), dragDelay * 0.5f).SetEase(engine::Ease::Linear);

    Container* accepting = nullptr;
    for (Container* c : ContainersUnder())
        if (c->OnHandlingObject(this)) {
            accepting = c;
            break;
        }
    // Listeners may destroy this object, so the reference is checked after each event before
    // members are used again.
    engine::Ref<Draggable> self(this);
    onPointerUpEvent.Invoke();
    if (!self) return;
    if (accepting) onCorrectHandledEvent.Invoke();
    else onIncorrectHandledEvent.Invoke();
    if (self && isHover && _hoverAction) _hoverAction->OnPointerUp(this, accepting);
}

void Draggable::ResetPosition(float duration) {
    // Locks the object until the chosen reset has finished; the paths below set isDraggable back
    // to true.
    isDraggable = false;
    engine::DoPunchRotation(transform(), {0, 0, wrongShakeZval}, kShakeDuration, kShakeVibrato, kShakeElasticity)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self = engine::Ref<Draggable>(this), duration] {
            // The reset type is read when the shake ends, so a change made during the shake still
            // counts.
            if (self) self->ResetPosition(self->onIncorrectHandle, duration);
        });
}

void Draggable::ResetPosition(ObjectResetType resetType, float duration) {
    isDraggable = false;
    engine::Transform* t = transform();
    switch (resetType) {
    // Adds a second shake. After an incorrect drop, the way back therefore starts after 0.5 + 0.5
    // = 1 second.
    case ObjectResetType::ShakeAndResetPosition:
        engine::Tweens::Kill(t);
        engine::DoPunchRotation(t, {0, 0, kSecondShakeZ}, kShakeDuration, kShakeVibrato, kShakeElasticity)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([self = engine::Ref<Draggable>(this), duration] {
                if (self) self->HandleMovementAndScale(duration);
            });
        break;
    case ObjectResetType::ResetPosition:
        // A move from the release may still be running and would pull against the way back.
        engine::Tweens::Kill(t);
        HandleMovementAndScale(duration);
        break;
    // Leaves the object where it was dropped. Dragging returns after the scale tween's duration,
    // or with a delay of 0 when there is no scaling.
    default:
        if (_spriteRendererGroup) _spriteRendererGroup->SetSortingLayer(_prevSortingLayer);
        Library::Extensions::BehaviourExtensions::Invoke(this, [this] { isDraggable = true; },
                                                         shouldScale ? scalingDuration : 0.f);
        if (shouldScale) engine::DoScale(t, _initialScale, scalingDuration).SetEase(scalingEase);
        if (shouldRotate)
            engine::DoRotate(t, {0, 0, _initialRotation}, rotationDuration, engine::RotateMode::Fast).SetEase(rotationEase);
        break;
    }
}

void Draggable::HandleMovementAndScale(float moveDuration) {
    engine::Transform* t = transform();
    engine::Ref<Draggable> self(this);
    // The move and scale tweens run side by side, and the one ending last unlocks the object. A
    // move of 0.3 with scaling of 0.5 leaves it to the scale, a move of 0.8 to the move; equal
    // times go to the scale. Without scaling, the move does it.
    bool scaleEndsLast = shouldScale && moveDuration <= scalingDuration;
    engine::DoLocalMove(t, _initialPos, moveDuration).SetEase(engine::Ease::InOutSine).OnComplete([self, scaleEndsLast] {
        if (!self || scaleEndsLast) return;
        if (self->_spriteRendererGroup) self->_spriteRendererGroup->SetSortingLayer(self->_prevSortingLayer);
        self->isDraggable = true;
    });
    if (shouldRotate)
        engine::DoRotate(t, {0, 0, _initialRotation}, rotationDuration, engine::RotateMode::Fast).SetEase(rotationEase);
    if (shouldScale)
        engine::DoScale(t, _initialScale, scalingDuration).SetEase(scalingEase).OnComplete([self, scaleEndsLast] {
            // When the move takes longer, its own callback restores the layer and unlocks
            // dragging, so this one does nothing.
            if (!self || !scaleEndsLast) return;
            if (auto* g = self->_spriteRendererGroup.get()) {
                g->SetSortingLayer(self->_prevSortingLayer);
                // Only a drag that raised the shape lowers it again: its renderers keep their own orders.
                if (self->setSortingOrder) g->SetSortingOrder(self->_prevSortingOrder);
            }
            self->isDraggable = true;
        });
}

} // namespace RyxBase::GameUtils::Scripts::Basic
