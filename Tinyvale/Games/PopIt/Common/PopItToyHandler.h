#pragma once
#include <vector>

#include "Tinyvale/Games/PopIt/Common/PopSprite.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace PopItGames::Common::Scripts {

class PopSetHandler;

// A pop-it toy: rows of bubbles counted as they pop; once all are popped it flips over and the
// bubbles stand up again (or a listener of OnComplete takes over).
class PopItToyHandler : public engine::Component {
public:
    static constexpr float DURATION = 0.1f;
    std::vector<PopSprite> _popSprites;
    engine::Vec3 _shakeStrength{0.01f, 0.01f, 0};
    engine::Event<> OnPopAction, OnFlipAction, OnComplete;

    void Start() override;
    int currentPopCount() const { return _currentPopCount; }
    int totalPopCount() const { return _totalPopCount; }
    bool isFlipping() const { return flipping_; }
    const std::vector<engine::Ref<PopSetHandler>>& rows() const { return _popSetHandlers; }
    void ResetPopitToy();

private:
    void OnPop();
    engine::Routine Flip();
    void FinishFlipReset();
    std::vector<engine::Ref<PopSetHandler>> _popSetHandlers;
    int _currentPopCount = 0;
    int _totalPopCount = 0;
    bool flipping_ = false;
    bool flipResetDone_ = false;
};

} // namespace PopItGames::Common::Scripts
