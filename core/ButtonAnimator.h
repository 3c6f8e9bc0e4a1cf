#pragma once
#include <functional>

namespace engine {
class Transform;
}

// The press pop of the app's extended buttons and toggles: the control shrinks and springs back,
// with touch (and the back key) blocked until it has.
class ButtonAnimator {
public:
    static constexpr float ANIMATE_START_RELATIVE_SCALE = 0.8f;
    static constexpr float ANIMATE_POP_AMPLITUDE = 10.f;
    static constexpr float ANIMATE_DURATION = 0.2f;

    // Touch is freed when the pop ends, and also when it is cut short (the control was destroyed
    // or its tweens killed), so a lost animation never leaves the app unresponsive.
    static void OnPointerClick(engine::Transform* transform, bool animate, const std::function<void()>& OnClickImmediate,
                               std::function<void()> BaseAction);
};
