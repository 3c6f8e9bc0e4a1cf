/*
 * Lets a pressed object borrow a shared slider to set its size or its turn, and clears away
 * stickers. On press a target hands its remembered value to the SliderHandler, shows the slider
 * and subscribes; each change then comes back through UpdateScale, which maps the slider's place
 * in its range onto the target's own limits and tweens there. Release only allows the slider to
 * hide. Since each target remembers its own value, several can share one handler.
 */
#include "Tinyvale/Games/ObjectSliderTools/SliderTargets.h"

#include <cmath>
#include <string>

#include "Tinyvale/Games/ObjectSliderTools/SliderHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

// Takes the first object with the tag that really carries a SliderHandler; tagged objects without
// one are passed over.
SliderHandler* FindHandler(const char* tag) {
    for (auto* go : engine::GameObject::FindGameObjectsWithTag(tag))
        if (auto* h = go->GetComponent<SliderHandler>()) return h;
    return nullptr;
}

// Where the slider's value lies in its range, 0..1.
float Fraction(const SliderHandler& h) {
    float span = h.MaxSliderValue() - h.MinSliderValue();
    // A value of 5 in a range of 0 to 20 gives 0.25. An empty range gives 0 instead of dividing by
    // zero.
    return span > 0 ? (h.CurrentSliderValue - h.MinSliderValue()) / span : 0.f;
}

// Relies on ScaleAxis numbering X, Y and Z as 0, 1 and 2; other indices fall through to z.
float Axis(const engine::Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

} // namespace

void ScaleWithSlider::Start() {
    if (!_sliderHandler) _sliderHandler = engine::Ref<SliderHandler>(FindHandler(kTag));
    if (!_sliderHandler) return;
    _initialScale = _currentScale = transform()->localScale();
    // Copies what the handler holds at this moment, so InitSlider must have run before for this to
    // be half the maximum.
    _currentSliderValueBasedOnObjectScale = _sliderHandler->initialSliderValue;
    _objectInitialized = true;
}

void ScaleWithSlider::OnPointerDown(engine::ui::PointerEventData&) {
    if (!_objectInitialized || !_sliderHandler) return;
    // Set before ShowSlider, which glides the handle to this value.
    _sliderHandler->CurrentSliderValue = _currentSliderValueBasedOnObjectScale;
    _sliderHandler->ShowSlider();
    // Added after ShowSlider, because that call removes every listener.
    _sliderHandler->onSliderValueChange.AddListener(this, [this] { UpdateScale(); });
}

void ScaleWithSlider::OnPointerUp(engine::ui::PointerEventData&) {
    if (_sliderHandler) _sliderHandler->canHideSlider = true;
}

float ScaleWithSlider::GetUpdatedScaleValueFromSliderValue(ScaleAxis axis) const {
    int a = static_cast<int>(axis);
    // With the default limits a fraction of 0.75 gives 0.5 + 1 * 0.75 = 1.25 for x and y, while z
    // stays 1 because both its limits are 1.
    float lo = Axis(_mintargetScale, a), hi = Axis(_maxtargetScale, a);
    return _sliderHandler ? lo + (hi - lo) * Fraction(*_sliderHandler) : lo;
}

void ScaleWithSlider::UpdateScale() {
    if (!_sliderHandler) return;
    _currentSliderValueBasedOnObjectScale = _sliderHandler->CurrentSliderValue;
    _currentScale = {GetUpdatedScaleValueFromSliderValue(ScaleAxis::X), GetUpdatedScaleValueFromSliderValue(ScaleAxis::Y),
                     GetUpdatedScaleValueFromSliderValue(ScaleAxis::Z)};
    // Changes arrive faster than a tween lasts, so the old one is stopped before the new one
    // starts from the current size.
    tween_.Kill();
    tween_ = engine::DoScale(transform(), _currentScale, _scaleDuration).SetEase(engine::Ease::OutQuad);
}

void RotateWithSlider::Start() {
    if (!_sliderHandler) _sliderHandler = engine::Ref<SliderHandler>(FindHandler(kTag));
    if (!_sliderHandler) return;
    // Unlike the scaling target, this one keeps the slider value set in its template data and does
    // not take the handler's initial one.
    _initialRotation = _currentRotation = transform()->localEulerAngles();
    _objectInitialized = true;
}

void RotateWithSlider::OnPointerDown(engine::ui::PointerEventData&) {
    if (!_objectInitialized || !_sliderHandler) return;
    engine::Log::Info("currentslidervalue " + std::to_string(_currentSliderValueBasedOnObjectRotation));
    _sliderHandler->CurrentSliderValue = _currentSliderValueBasedOnObjectRotation;
    _sliderHandler->ShowSlider();
    _sliderHandler->onSliderValueChange.AddListener(this, [this] { UpdateScale(); });
}

void RotateWithSlider::OnPointerUp(engine::ui::PointerEventData&) {
    if (_sliderHandler) _sliderHandler->canHideSlider = true;
}

float RotateWithSlider::GetUpdatedRotationValueFromSliderValue(ScaleAxis axis) const {
    int a = static_cast<int>(axis);
    float lo = Axis(_mintargetRotation, a), hi = Axis(_maxtargetRotation, a);
    // The signed difference in (-180, 180]: the short way from the minimum to the maximum.
    float diff = std::fmod(hi - lo, 360.f);
    // From 350 to 10 the remainder is -340, which becomes 20, so a fraction of 0.5 gives 360, the
    // same as 0. A difference of exactly -180 becomes 180, so half turns go one way.
    if (diff > 180) diff -= 360;
    if (diff <= -180) diff += 360;
    float t = _sliderHandler ? Fraction(*_sliderHandler) : 0.f;
    return lo + diff * t;
}

void RotateWithSlider::UpdateScale() {
    if (!_sliderHandler) return;
    _currentSliderValueBasedOnObjectRotation = _sliderHandler->CurrentSliderValue;
    _currentRotation = {GetUpdatedRotationValueFromSliderValue(ScaleAxis::X), GetUpdatedRotationValueFromSliderValue(ScaleAxis::Y),
                        GetUpdatedRotationValueFromSliderValue(ScaleAxis::Z)};
    tween_.Kill();
    tween_ = engine::DoLocalRotate(transform(), _currentRotation, _rotateDuration).SetEase(engine::Ease::OutQuad);
}

void DestroyAllObjects::DeleteStickers() {
    for (auto* go : engine::GameObject::FindGameObjectsWithTag(kStickerTag)) {
        auto* t = go->transform();
        // Stops tweens already running on the sticker, so that none competes with the shrinking.
        engine::Tweens::Kill(t);
        // The handle is checked again at the end because the sticker may have been destroyed by
        // other means during the 0.2 seconds.
        engine::Ref<engine::GameObject> ref(go);
        engine::DoScale(t, engine::Vec3{0, 0, 0}, 0.2f).OnComplete([ref] {
            if (ref) engine::Destroy(ref.get());
        });
    }
}
