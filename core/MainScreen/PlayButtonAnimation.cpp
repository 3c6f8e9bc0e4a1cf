#include "core/MainScreen/PlayButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Tinyvale::MainApp::Scripts::MainScreen::ScreenPanels::HomeScreen {

std::vector<Keyframe> PlayButtonAnimation::DefaultKeyframes() {
    constexpr float step = 1.f / 6.f;
    return {{{1.1375f, 0.8375f, 1}, step}, {{0.8625f, 1.2125f, 1}, step}, {{1.2125f, 0.9f, 1}, step},
            {{0.9625f, 1.0481f, 1}, step}, {{1, 1, 1}, step},             {{1, 1, 1}, 2 * step}};
}

void PlayButtonAnimation::Start() {
    _sequence = engine::Sequence::Create();
    _sequence.SetTarget(gameObject());
    _sequence.Pause();
    for (const Keyframe& k : keyframes) _sequence.Append(engine::DoScale(transform(), k.scaleValue, k.duration));
    _sequence.SetLoops(-1);
    _sequence.Play();
}

void PlayButtonAnimation::SetAnimationState(bool pause) {
    if (pause) _sequence.Pause();
    else _sequence.Restart();
}

} // namespace Tinyvale::MainApp::Scripts::MainScreen::ScreenPanels::HomeScreen
