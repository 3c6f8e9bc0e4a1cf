#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class RectTransform;
}

// A one-time peek of a button panel: after a moment it slides to show more, then back.
class ScrollButtonpannel : public engine::Component {
public:
    static constexpr float kWaitSeconds = 1.5f;

    // Template data.
    engine::Ref<engine::ui::RectTransform> scrollPanel;
    float time = 1;
    engine::Vec2 scrollPos{};
    engine::Vec2 normalPos{};

    void Start() override;

private:
    engine::Routine Peek();
};
