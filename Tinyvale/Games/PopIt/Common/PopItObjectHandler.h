#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "Tinyvale/Games/PopIt/Common/PopSprite.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace PopItGames::Common::Scripts {

class PopSetHandler;

// A pop-it picture of the learning games: counts pops, raises onCompletePopping when every bubble is
// popped, and can squeeze-flip and stand its bubbles up again.
class PopItObjectHandler : public engine::Component {
public:
    std::vector<PopSprite> popSprites;
    bool toShakeOnPop = false;
    engine::BindableEvent<> onCompletePopping;
    std::function<void()> onPopAction;
    bool initializeOnStart = true;
    engine::Vec3 _shakeStrength{0.01f, 0.01f, 0};

    void Start() override;
    void Init();
    void FlipTheObject();
    // A flip cut short by the object going away must not leave the screen blocked.
    void OnDestroy() override;
    void SetPoppedState(bool toggle);
    void ResetAllPops();
    void FadePopItObjectSprite(float fadeValue, float duration);
    int currentPopCount() const { return _currentPopCount; }
    int totalPopCount() const { return _totalPopCount; }

private:
    void OnPop();
    engine::Routine Flip();
    void ReleaseTouch();
    bool holdsTouch_ = false;
    std::optional<std::vector<engine::Ref<PopSetHandler>>> _popSetHandlers;
    int _totalPopCount = 0;
    int _currentPopCount = 0;
    engine::Ref<engine::SpriteRenderer> _objectSprite;
};

} // namespace PopItGames::Common::Scripts
