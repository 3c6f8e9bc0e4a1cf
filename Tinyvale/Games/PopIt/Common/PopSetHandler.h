#pragma once
#include <functional>
#include <vector>

#include "Tinyvale/Games/PopIt/Common/PopSprite.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace PopItGames::Common::Scripts {

class PopHandler;

// One row of bubbles: its children, in order.
class PopSetHandler : public engine::Component {
public:
    int InitPops();
    void SetUpPop(const PopSprite& sprite, const std::function<void()>& onPop);
    void ResetAllPops();
    void TogglePoppedState(bool toggle);
    void ChangePopColor(engine::Color) {}
    const std::vector<engine::Ref<PopHandler>>& pops() const { return _popHandlers; }

private:
    std::vector<engine::Ref<PopHandler>> _popHandlers;
    bool initialised_ = false;
};

} // namespace PopItGames::Common::Scripts
