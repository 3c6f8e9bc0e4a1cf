#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

namespace Tinyvale::MainApp::Scripts::MainScreen::ScreenPanels::HomeScreen {

struct Keyframe {
    engine::Vec3 scaleValue{1, 1, 1};
    float duration = 0;
};

// The play button's endless squash and stretch, with a rest at normal size at the end of each loop.
class PlayButtonAnimation : public engine::Component {
public:
    std::vector<Keyframe> keyframes = DefaultKeyframes();

    static std::vector<Keyframe> DefaultKeyframes();

    void Start() override;
    // true pauses where it is; false starts the loop again from its first keyframe.
    void SetAnimationState(bool pause);
    const engine::Sequence& sequence() const { return _sequence; }

private:
    engine::Sequence _sequence;
};

} // namespace Tinyvale::MainApp::Scripts::MainScreen::ScreenPanels::HomeScreen
