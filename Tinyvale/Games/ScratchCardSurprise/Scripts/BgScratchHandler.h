#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Material;
class SpriteRenderer;
} // namespace engine

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

// The snowy covers: one in use, the next cross-faded in on a fresh material when asked.
class BgScratchHandler : public NUX::GameUtils::SingletonBehaviour<BgScratchHandler> {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> _whiteBgList;
    std::shared_ptr<engine::Material> _refMaterial;
    std::deque<engine::Ref<engine::SpriteRenderer>> bgQueue;
    engine::Ref<engine::SpriteRenderer> _currentBg;
    bool isSwitching = false;

    void InvokeSwitchWhiteBg(float delay);
    void SwitchWhiteBg();

    void Start() override;
    void Update() override;

private:
    engine::Routine SwitchAfter(float delay);
};

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
