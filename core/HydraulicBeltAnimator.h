#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

// Scrolls a belt's texture sideways: every frame its sprite renderer's own material gets the main
// texture offset (t x _moveSpeed, 0), t the game time. The belt's texture must repeat (wrap Repeat).
class HydraulicBeltAnimator : public engine::Component {
public:
    static constexpr const char* MainTex = "_MainTex";

    float _moveSpeed = 1; // texture widths per second

    void Start() override;
    void Update() override;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<HydraulicBeltAnimator>(); }

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};
