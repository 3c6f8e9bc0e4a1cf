/*
 * Sizes and places objects to suit the screen's aspect ratio. ScreenScaler and
 * PosShifterBasedOnScreen share AspectScaleFactor and remember the object's first scale or
 * position, so repeated fits do not add up. ScaleControllerResolutionBased works from the inverse
 * ratio, while PosAccToSceneSize takes its positions from the world bounds. A fit happens on
 * start, on enable or on a direct call, so a later change of screen size has no effect until one
 * of these comes.
 */
#include "core/ScreenFitting.h"

#include <sstream>

#include "core/ScreenBoundsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace screen_fit {
// A target height of zero counts as a target aspect of 1. Against 16:9, a 4:3 screen gives 1.333 /
// 1.778 = 0.75 and a 21:9 screen gives 1.3125, before the limits apply.
float AspectScaleFactor(float aspect, engine::Vec2 target, float minScale, float maxScale) {
    const float targetAspect = target.y != 0 ? target.x / target.y : 1.f;
    return engine::mathf::Clamp(aspect / targetAspect, minScale, maxScale);
}
// Runs opposite to AspectScaleFactor: a 4:3 screen gives 1.333 here, not 0.75.
float ResolutionScaleFactor(float aspect) { return (16.f / 9.f) / (aspect > 0 ? aspect : 1.f); }
} // namespace screen_fit

void ScreenScaler::OnEnable() {
    if (scaleOnEnable) ScaleObject();
}
void ScreenScaler::Start() {
    if (!scaleOnEnable) ScaleObject();
}
void ScreenScaler::ScaleObject() {
    scaleFactor = screen_fit::AspectScaleFactor(ScreenBoundsManager::AspectRatio(), targetSize, minScale, maxScale);
    // Must be read before the first SetLocalScale below, or the fitted scale would be taken for
    // the original.
    if (!originalScale_) originalScale_ = transform()->localScale();
    transform()->SetLocalScale(*originalScale_ * scaleFactor);
}
// The remembered original scale is not copied; the receiving object records its own at its first
// fit.
bool ScreenScaler::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const ScreenScaler*>(&other);
    if (!o) return false;
    targetSize = o->targetSize, minScale = o->minScale, maxScale = o->maxScale, scaleOnEnable = o->scaleOnEnable;
    return true;
}

void PosShifterBasedOnScreen::OnEnable() { ScaleObject(); }
void PosShifterBasedOnScreen::ScaleObject() {
    scaleFactor = screen_fit::AspectScaleFactor(ScreenBoundsManager::AspectRatio(), targetSize, minScale, maxScale);
    // Depends on the object's scale at this moment. With the defaults, a scale of 1 on a 4:3
    // screen gives 1 - 0.75 = 0.25, which is raised to minShift 0.5 and moves the object by 0.5 *
    // 5 = 2.5 units.
    const float shift = engine::mathf::Clamp(transform()->localScale().x - scaleFactor, minShift, maxShift);
    if (!originalPosition_) originalPosition_ = transform()->localPosition();
    engine::Vec3 p = *originalPosition_;
    if (yShift) p.y += shift * shiftFactor;
    if (xShift) p.x += shift * shiftFactor;
    // The sum is made in the parent's space, so it is written there.
    transform()->SetLocalPosition(p);
}
bool PosShifterBasedOnScreen::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const PosShifterBasedOnScreen*>(&other);
    if (!o) return false;
    targetSize = o->targetSize, minScale = o->minScale, maxScale = o->maxScale, shiftFactor = o->shiftFactor;
    minShift = o->minShift, maxShift = o->maxShift, yShift = o->yShift, xShift = o->xShift;
    return true;
}

void ScaleControllerResolutionBased::Start() {
    const float aspect = ScreenBoundsManager::AspectRatio();
    const float factor = screen_fit::ResolutionScaleFactor(aspect);
    const auto line = [](const char* label, float v) {
        std::ostringstream s;
        s << label << v;
        engine::Log::Info(s.str());
    };
    line("screenRatio : ", aspect);
    line("targetRatio : ", 16.f / 9.f);
    line("scale Factor : ", factor);
    // With the default limits a 4:3 screen's 1.333 is cut to 1.2. The result replaces the object's
    // scale on all three axes instead of multiplying it.
    const float s = engine::mathf::Clamp(factor, minScale, maxScale);
    transform()->SetLocalScale({s, s, s});
}
bool ScaleControllerResolutionBased::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const ScaleControllerResolutionBased*>(&other);
    if (!o) return false;
    defaultScale = o->defaultScale, minScale = o->minScale, maxScale = o->maxScale;
    return true;
}

void PosAccToSceneSize::SetMyPos() {
    // Starts from the current position so that an axis whose flag is off, and z, keep their
    // values.
    engine::Vec3 p = transform()->localPosition();
    if (isXPos) p.x = ScreenBoundsManager::GetScreenHalfWidth() + xOffset;
    if (isYPos) p.y = ScreenBoundsManager::GetScreenHalfHeight() + yOffset;
    transform()->SetLocalPosition(p);
}
bool PosAccToSceneSize::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const PosAccToSceneSize*>(&other);
    if (!o) return false;
    isYPos = o->isYPos, yOffset = o->yOffset, isXPos = o->isXPos, xOffset = o->xOffset;
    return true;
}
