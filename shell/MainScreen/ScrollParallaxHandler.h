#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}

// A background layer that follows the sliding panels at a fraction of their speed.
class ScrollParallaxHandler : public engine::Component {
public:
    // Template data.
    float _speed = 0.5f;
    engine::Ref<engine::Transform> _bgTransform; // none: the layer stays put

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdatePos();

private:
    engine::Routine Init();

    engine::Ref<engine::Transform> _transform;
    float _originalPos = 0;
    float _currentPos = 0;
    int listener_ = 0;
};
