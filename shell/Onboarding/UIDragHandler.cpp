/*
 * Moves a UI item with the pointer, keeps it inside a boundary and decides at release whether a
 * drop zone gets it. Awake and Start gather the components and the home position; each drag then
 * runs through begin, move and end. Begin stores the grab offset that every move adds back, and
 * end hands the item to the nearest zone or slides it home. Hover events are raised along the way
 * when isHover is set, and the drag's end closes any open hover.
 */
#include "shell/Onboarding/UIDragHandler.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "shell/Onboarding/UIDropZone.h"

namespace {
// Null when the item has no parent or the parent is a plain transform; OnDrag then leaves the item
// where it is.
engine::ui::RectTransform* ParentRect(const engine::Component* c) {
    return c->transform()->parent() ? dynamic_cast<engine::ui::RectTransform*>(c->transform()->parent()) : nullptr;
}
} // namespace

void UIDragHandler::Awake() {
    rectTransform_ = dynamic_cast<engine::ui::RectTransform*>(transform());
    canvas_ = gameObject()->GetComponentInParent<engine::ui::Canvas>();
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    canvasGroup_ = group ? group : gameObject()->AddComponent<engine::ui::CanvasGroup>();
}

void UIDragHandler::Start() {
    // Home is read once here, so moving the item after Start does not change where it returns to.
    if (auto* rt = rectTransform_.get()) startPosition_ = rt->anchoredPosition();
}

void UIDragHandler::OnBeginDrag(engine::ui::PointerEventData& e) {
    // Zones under the item must see the pointer while it is carried.
    if (auto* group = canvasGroup_.get()) group->blocksRaycasts = false;
    auto* rt = rectTransform_.get();
    if (!isDraggable || !rt) return;
    // Keeps the item from jumping to the pointer. With the item at (100, 50) and the pointer at
    // (90, 45) the offset is (10, 5); when the pointer reaches (190, 45) the item goes to (200,
    // 50).
    offset_ = rt->anchoredPosition() - UiScreenToLocal(ParentRect(this), e.position);
}

void UIDragHandler::OnDrag(engine::ui::PointerEventData& e) {
    auto* rt = rectTransform_.get();
    if (!isDraggable || !rt || !ParentRect(this)) return;
    rt->SetAnchoredPosition(ClampToBoundary(UiScreenToLocal(ParentRect(this), e.position) + offset_));
    if (isHover) TrackHover(e.position);
}

// Converts the wanted position from the parent's space to the boundary's, limits it there, and
// returns the input plus the correction found in the parent's space. Without a boundary or a
// parent the position comes back unchanged.
engine::Vec2 UIDragHandler::ClampToBoundary(engine::Vec2 anchored) const {
    auto* rt = rectTransform_.get();
    auto* boundary = boundaryRect.get();
    auto* parent = transform()->parent();
    if (!boundary || !parent) return anchored;
    // Anchored and local positions differ only by the anchor reference, so work in local space.
    engine::Vec2 shift = anchored - rt->anchoredPosition();
    engine::Vec3 local = transform()->localPosition() + engine::Vec3{shift.x, shift.y, 0};
    engine::Vec3 inBoundary = boundary->InverseTransformPoint(parent->TransformPoint(local));
    // The item's half size in the boundary's own units (both usually share the canvas's scale).
    engine::Vec3 scale = transform()->lossyScale(), boundaryScale = boundary->lossyScale();
    // A boundary scale of 0 would divide by zero, so the item's own scale is used then.
    float sx = boundaryScale.x != 0 ? scale.x / boundaryScale.x : scale.x;
    float sy = boundaryScale.y != 0 ? scale.y / boundaryScale.y : scale.y;
    engine::Vec2 half{rt->rect().width * sx * 0.5f, rt->rect().height * sy * 0.5f};
    engine::Rect b = boundary->rect();
    // The lower bound wins when the item is larger than the boundary.
    inBoundary.x = std::max(std::min(inBoundary.x, b.x + b.width - half.x), b.x + half.x);
    inBoundary.y = std::max(std::min(inBoundary.y, b.y + b.height - half.y), b.y + half.y);
    engine::Vec3 clamped = parent->InverseTransformPoint(boundary->TransformPoint(inBoundary));
    return anchored + engine::Vec2{clamped.x - local.x, clamped.y - local.y};
}

// The first zone in enable order that contains the pointer wins where zones overlap. Its answer
// about the tag is not used here, so the item's own hover events also fire over a zone of another
// tag.
void UIDragHandler::TrackHover(engine::Vec2 screen) {
    UIDropZone* found = nullptr;
    for (auto* zone : UIDropZone::ActiveZones())
        if (UiRectContainsScreenPoint(zone->Rect(), screen)) {
            found = zone;
            break;
        }
    if (found) {
        found->OnHandlingHoverObject(this);
        if (_hoverZone.get() != found) {
            _hoverZone = engine::Ref<UIDropZone>(found);
            OnHoverEnterEvent.Invoke();
        } else {
            OnHoverStayEvent.Invoke();
        }
    } else {
        EndHover();
    }
}

void UIDragHandler::EndHover() {
    if (!_hoverZone) return;
    OnHoverExitEvent.Invoke();
    _hoverZone.Reset();
}

void UIDragHandler::OnEndDrag(engine::ui::PointerEventData& e) {
    // Undone before the isDraggable test, because OnBeginDrag switches raycasts off even for an
    // item that cannot be dragged.
    if (auto* group = canvasGroup_.get()) group->blocksRaycasts = true;
    if (isDraggable) {
        UIDropZone* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        engine::Vec3 here = transform()->position();
        for (auto* zone : UIDropZone::ActiveZones()) {
            engine::Vec3 there = zone->transform()->position();
            // Distance is measured in world units between the two transforms, ignoring z, while
            // the rect test below uses the pointer. Only the nearest zone is tried: with zones at
            // 90 and 140, the one at 90 decides. With no zones, nearest stays null and the item
            // goes home.
            float d = engine::Vec2{there.x - here.x, there.y - here.y}.Length();
            if (d < best) {
                best = d;
                nearest = zone;
            }
        }
        if (nearest && best < kDropDistance && UiRectContainsScreenPoint(nearest->Rect(), e.position)) nearest->HandleDrop(this);
        else MoveBackToStartPosition();
    }
    EndHover();
}

void UIDragHandler::MoveBackToStartPosition() {
    auto* rt = rectTransform_.get();
    if (!rt) return;
    // Dragging is locked during the way back, so a new grab cannot fight the tween; the completion
    // callback unlocks it.
    isDraggable = false;
    engine::Ref<UIDragHandler> self(this);
    engine::ui::DoAnchorPos(rt, startPosition_, kReturnSeconds).OnComplete([self] {
        if (auto* d = self.get()) d->isDraggable = true;
    });
}
