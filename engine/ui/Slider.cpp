/*
 * Maps a value to a position along the track and back. Pointer presses and drags go through
 * SetFromPointer to a 0..1 share, then SetNormalizedValue and Set, which clamps, stores and
 * redraws before raising onValueChanged. UpdateVisuals runs the mapping the other way by writing
 * anchors.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
    // minValue may be above maxValue; sorting gives the clamp a proper range.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    return mathf::Approximately(minValue, maxValue) ? 0.f : mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(mathf::Lerp(minValue, maxValue, n)); }

void Slider::Set(float v, bool notify) {
    float next = Clamp(v);
    bool changed = next != value_;
    value_ = next;
    // Runs even when the value is the same, so changed limits or rects are picked up; listeners
    // hear of real changes alone.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        Vec2 amin{0, 0}, amax{1, 1};
        // With n 0.25 a reversed fill spans 0.75 to 1 of its parent.
        if (reversed()) (axis == 0 ? amin.x : amin.y) = 1 - n;
        else (axis == 0 ? amax.x : amax.y) = n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 amin{0, 0}, amax{1, 1};
        float at = reversed() ? 1 - n : n;
        if (axis == 0) amin.x = amax.x = at;
        else amin.y = amax.y = at;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // The track is the rect the handle (else the fill) moves in, else the slider's own.
    RectTransform* track = nullptr;
    if (handleRect) track = dynamic_cast<RectTransform*>(handleRect->parent());
    if (!track && fillRect) track = dynamic_cast<RectTransform*>(fillRect->parent());
    if (!track) track = dynamic_cast<RectTransform*>(transform());
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!track || !canvas) return;
    Vec3 world = UiScreenToWorld(canvas, e.position);
    Vec3 local = track->InverseTransformPoint({world.x, world.y, track->position().z});
    Rect r = track->rect();
    // r.x need not be 0: on a track from -50 to 50, local.x 25 gives 75 / 100 = 0.75, or 0.25 when
    // reversed. A track without length gives 0 rather than a division by zero.
    float n = vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    n = mathf::Clamp01(n);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

} // namespace engine::ui
