#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
}

namespace NUX::GameUtils {

// The height of a gentle bob at game time t; the amplitude also enters the phase, so two floaters with
// different amplitudes drift apart.
float FloatingOffset(float amplitude, float speed, float startTime, float t);

// Bobs a sprite up and down around the height it was made at.
class FloatingEffect2D : public engine::Component {
public:
    float amplitude = 1;
    float speed = 1;
    float startTime = 0;

    void Awake() override;
    void LateUpdate() override;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<FloatingEffect2D>(); }

protected:
    float _originalY = 0;
    engine::Vec3 _targetPos{};
};

// The same for 3D objects.
class FloatingEffect3D : public FloatingEffect2D {
public:
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<FloatingEffect3D>(); }
};

// Bobs a UI element on its anchored position, in UI units.
class FloatingEffectUI : public engine::Component {
public:
    float amplitude = 30;
    float speed = 1;
    float startTime = 0;

    void Awake() override;
    void LateUpdate() override;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<FloatingEffectUI>(); }

private:
    float _originalY = 0;
    engine::Vec2 _targetPos{};
    engine::Ref<engine::ui::RectTransform> _rectTransform;
};

} // namespace NUX::GameUtils
