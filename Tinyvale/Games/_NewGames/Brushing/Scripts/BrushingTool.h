#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace _NewGames::Brushing::Scripts {

class MouthHandler;

// A tooth of a mouth: the tools find it by its collider.
class Tooth : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<MouthHandler> mouth;
};

// A tool rubbed over the teeth: each tooth it passes while held counts once on its counter (and
// smiles), for as long as the tool's stage lasts.
class BrushingTool : public engine::Component {
public:
    float reach = 0.7f;                       // world radius around the tool's head
    engine::Vec3 headOffset{0, 0, 0};         // the head, from the tool's position
    std::shared_ptr<engine::AudioClip> rubSound;

    void Start() override;
    void Update() override;
    // A new stage: every tooth may count again.
    void ClearCleaned() { cleaned_.clear(); }
    bool held() const { return held_; }

private:
    bool held_ = false;
    std::vector<engine::Ref<Tooth>> cleaned_;
};

} // namespace _NewGames::Brushing::Scripts
