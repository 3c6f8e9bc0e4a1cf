#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Shadow.h"

// A drop shadow with a size and an offset distance, cast down and to the right.
class UISoftShadow : public engine::ui::Shadow {
public:
    float size = 10;
    float distance = 5;
    void Apply();
};

// The shadow's size and distance by the button's state; it disappears while the button is pressed.
class UISoftShadowStates : public engine::Component {
public:
    struct State {
        float size;
        float distance;
    };
    State normal{10, 5}, hover{10, 5}, selected{10, 5}, pressed{0, 0};

    void LateUpdate() override;
};

// Gives its button a soft drop shadow that sinks away while pressed.
class UISoftShadowEffect : public engine::Component {
public:
    static constexpr float SHADOW_SIZE = 10.f;
    static constexpr float SHADOW_DISTANCE = 5.f;

    void Awake() override;
};
