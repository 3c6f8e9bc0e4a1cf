#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Pure sums of the screen-fitting components, so they test without an engine.
namespace screen_fit {
// The screen's aspect over the target's, clamped.
float AspectScaleFactor(float aspect, engine::Vec2 targetSize, float minScale, float maxScale);
// 16:9 over the screen's aspect, unclamped.
float ResolutionScaleFactor(float aspect);
} // namespace screen_fit

// Scales an object by how much wider than the 16:9 layout the screen is.
class ScreenScaler : public engine::Component {
public:
    engine::Vec2 targetSize{16, 9};
    float minScale = 0.5f;
    float maxScale = 2.f;
    float scaleFactor = 1.f;
    // On: scale each time the object is enabled; off: once on its first frame.
    bool scaleOnEnable = true;

    void OnEnable() override;
    void Start() override;
    void ScaleObject();
    float GetScaleFactor() const { return scaleFactor; }
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<ScreenScaler>(); }

private:
    // The scale the object had before the first fit; every fit starts from it, so enabling the
    // object again does not scale it again.
    std::optional<engine::Vec3> originalScale_;
};

// Moves an object up (or sideways) on screens narrower than the 16:9 layout.
class PosShifterBasedOnScreen : public engine::Component {
public:
    engine::Vec2 targetSize{16, 9};
    float minScale = 0.5f;
    float maxScale = 2.f;
    float scaleFactor = 1.f;
    float shiftFactor = 5.f;
    float minShift = 0.5f;
    float maxShift = 1.f;
    bool yShift = true;
    bool xShift = false;

    void OnEnable() override;
    void ScaleObject();
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<PosShifterBasedOnScreen>(); }

private:
    // The place before the first shift; each enable shifts from it rather than from the last result.
    std::optional<engine::Vec3> originalPosition_;
};

// Grows an object on narrow (tablet) screens and shrinks it on wide phones, within limits.
class ScaleControllerResolutionBased : public engine::Component {
public:
    float defaultScale = 1.f;
    float minScale = 0.8f;
    float maxScale = 1.2f;

    void Start() override;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<ScaleControllerResolutionBased>(); }
};

// Pins an object to the right and/or top edge of the visible world, with offsets.
class PosAccToSceneSize : public engine::Component {
public:
    bool isYPos = false;
    float yOffset = 0;
    bool isXPos = false;
    float xOffset = 0;

    void Start() override { SetMyPos(); }
    void SetMyPos();
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<PosAccToSceneSize>(); }
};
