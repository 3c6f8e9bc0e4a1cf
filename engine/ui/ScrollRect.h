#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

class RectTransform;

// Moves a content rect inside a viewport by dragging: the content follows the finger, keeps gliding
// after release (inertia, slowed by decelerationRate per second) and springs back inside the viewport
// (Elastic), stops at its edges (Clamped) or roams free (Unrestricted). Buttons in the content still
// click on a tap; a drag that starts on them moves the scroll view.
class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // the scroll rect's own rect when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    BindableEvent<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    // 0..1 on each axis: 0 shows the content's left/bottom edge, 1 its right/top edge.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
    // A mouse wheel or trackpad step (scaled by scrollSensitivity).
    void Scroll(Vec2 delta);
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* view() const;
    bool LocalPoint(const PointerEventData& e, Vec2& out) const;
    // Content and view rects in the view's local space.
    void Bounds(Rect& contentBounds, Rect& viewBounds) const;
    Vec2 OffsetFor(Vec2 delta) const;
    void SetContentPosition(Vec2 p);

    Vec2 velocity_{};
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 previous_{};
    bool dragging_ = false;
    bool hasPrevious_ = false;
};

// Pure helpers of the scroll motion.
namespace scrollmath {
// How far content shows when pulled `overStretch` past its edge in a view `viewSize` long.
float RubberDelta(float overStretch, float viewSize);
// Critically damped spring toward `target` (smoothTime seconds), updating `velocity`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
} // namespace scrollmath

} // namespace engine::ui
