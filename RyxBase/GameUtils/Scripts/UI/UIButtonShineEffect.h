#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Material;
}

// A shine band that sweeps across a button's image with a little punch, every three seconds. Each
// button animates its own copy of the material.
class UIButtonShineEffect : public engine::Component {
public:
    static constexpr const char* SHINE_PROPERTY = "_ShineLocation";
    static constexpr float ANIM_DURATION = 1.0f;
    static constexpr float kRestSeconds = 2.f;

    void Awake() override;
    void Start() override { Animate(); }
    void OnDestroy() override;

    // Restarts the sweep, building it the first time.
    void Animate();
    engine::Material* material() const { return _newMaterial.get(); }

private:
    std::shared_ptr<engine::Material> _newMaterial;
    engine::Sequence _animSequence;
};
