#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
}

// A gentle up-and-down bob of a UI element around its anchored position.
class UIFloatingEffect : public engine::Component {
public:
    // Template data.
    float _amplitude = 20; // canvas units
    float _speed = 2;

    // Restarts the bob around this anchored position.
    void Initialize(engine::Vec3 startingPosition);

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Vec3 _targetPos{};
    float _initialY = 0;
    float _timeOffset = 0;
    bool _started = false;
};
