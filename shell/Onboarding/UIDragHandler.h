/*
 * Declares a draggable UI item whose pointer callbacks drive it and whose tag, boundary and hover
 * switch are set from outside. A drop zone works on it through the public members: it reads the
 * tag, sends the item home or locks it after a correct drop.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

class UIDropZone;

// A UI item that can be dragged inside a boundary and dropped on a zone of its kind; anything
// else sends it back to where it started.
class UIDragHandler : public engine::Component,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
    // World units between item and zone; the distance must be below this, so exactly 150 is
    // refused.
    static constexpr float kDropDistance = 150;
    static constexpr float kReturnSeconds = 0.5f;

    // Must equal the zone's tag exactly, including case.
    std::string matchTag;
    // Optional; when it is null the item moves without limits.
    engine::Ref<engine::ui::RectTransform> boundaryRect;
    // Also cleared by the code itself: for the length of the return tween, and for good after a
    // correct drop.
    bool isDraggable = true;
    // Turns hover tracking on; while false, dragging raises no hover events on the item or on
    // zones.
    bool isHover = false;
    engine::BindableEvent<> OnHoverEnterEvent;
    engine::BindableEvent<> OnHoverStayEvent;
    engine::BindableEvent<> OnHoverExitEvent;

    void MoveBackToStartPosition();
    engine::Vec2 startPosition() const { return startPosition_; }
    engine::ui::RectTransform* rectTransform() const { return rectTransform_.get(); }

    void Awake() override;
    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

private:
    engine::Vec2 ClampToBoundary(engine::Vec2 anchored) const;
    void TrackHover(engine::Vec2 screen);
    void EndHover();

    engine::Ref<engine::ui::RectTransform> rectTransform_;
    engine::Ref<engine::ui::Canvas> canvas_;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup_;
    engine::Ref<UIDropZone> _hoverZone;
    // Item position minus pointer position at the grab, in the parent's space.
    engine::Vec2 offset_{};
    engine::Vec2 startPosition_{};
};
