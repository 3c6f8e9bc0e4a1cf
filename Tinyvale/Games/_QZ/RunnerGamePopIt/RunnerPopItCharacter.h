#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace _QZ::Games::RunnerGamePopIt::Scripts {

// The runner's walker: walks to a tile in a second, idles in between.
class RunnerPopItCharacter : public engine::Component {
public:
    static constexpr const char* IdleStateHash = "Anim0";
    static constexpr const char* WalkStateHash = "Anim1";
    static constexpr float kWalkSeconds = 1;

    engine::Ref<engine::Animator> _anim;
    engine::BindableEvent<> onMoveComplete;

    void MoveCharacter(engine::Vec3 position);
    void PlayWalkAnim();
    void PlayIdleAnim();
};

} // namespace _QZ::Games::RunnerGamePopIt::Scripts
