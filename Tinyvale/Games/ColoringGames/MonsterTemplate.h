#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}

namespace Tinyvale::Games::ColoringGames::Scripts {

class MonsterPartHandler;

// The root of a monster: it feeds the finger to the topmost part pressed, which alone takes paint during
// that stroke, with the brush sound looping while the finger is on it; between strokes every part takes input.
class MonsterTemplate : public engine::Component {
public:
    // The animator's idle clip (so spelled in the monsters' animations) and the state done switches to.
    static constexpr const char* kIdleClip = "Idel";
    static constexpr const char* kVictoryState = "Victory";

    std::shared_ptr<engine::AudioClip> victoryLaugh;
    // Played (looping) while the finger paints inside the chosen part.
    std::shared_ptr<engine::AudioClip> brushSound;

    void Awake() override;
    void Update() override;

    void PlayVictoryAnimation();
    void PlayColoringSound();
    void StopColoringSound();

    MonsterPartHandler* activePart() const { return _activePartHandler.get(); }
    const std::vector<engine::Ref<MonsterPartHandler>>& parts() const { return _monsterPartHandlers; }
    // Whether a clip other than the idle one plays (done is ignored meanwhile).
    bool isCelebrating() const;
    // The brush loop's own source, so lifting the finger never cuts the game's other sounds.
    engine::AudioSource* brushSource();

private:
    std::vector<engine::Ref<MonsterPartHandler>> _monsterPartHandlers;
    engine::Ref<MonsterPartHandler> _activePartHandler;
    engine::Ref<engine::AudioSource> _brushSource;
    engine::Ref<engine::Animator> _animator;
    bool _isPainting = false;
};

} // namespace Tinyvale::Games::ColoringGames::Scripts
