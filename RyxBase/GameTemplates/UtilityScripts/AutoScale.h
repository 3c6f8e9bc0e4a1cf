#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class BoxCollider2D;
}

namespace RyxBase::GameTemplates::UtilityScripts {

// Scales its object uniformly to the visible screen, between fitting its width and its height, then
// lets an AnchorToSide on the object place it.
class AutoScale : public engine::Component {
public:
    // Template data.
    engine::Vec2 _size{1, 1};
    bool _getSizeFromBoxCollider = false;
    engine::Ref<engine::BoxCollider2D> _boxCollider;
    float _matchWidthOrHeight = 0; // 0 fits the width, 1 the height
    float _scalePercent = 1;
    float _minScale = 0.25f;
    float _maxScale = 1;

    float GetScaleValue() const { return _scaleValue; }

    void Awake() override;

private:
    engine::Routine ScaleRoutine();
    void ApplyScale();
    float _scaleValue = 1;
};

} // namespace RyxBase::GameTemplates::UtilityScripts
