#pragma once
#include <functional>
#include <vector>

#include "Tinyvale/Games/PopIt/Common/PopSprite.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine { class Transform; }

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

// Makes every direct child of `toy` a row (adding its PopSetHandler), sets row i up with sprites[i]
// and onPop, appends the rows to `rows` and returns the number of bubbles.
int SetUpRows(engine::Transform* toy, const std::vector<PopSprite>& sprites, const std::function<void()>& onPop,
              std::vector<engine::Ref<PopSetHandler>>& rows);

} // namespace PopItGames::Common::Scripts
