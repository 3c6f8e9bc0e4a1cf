#pragma once
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace PoppingGames::SplatTheBalloon {

// Jellies fall from above the top, one a second, in turn of their kinds; a tap squashes one into a
// splat of its colour with its own sound. A hand points at the first jellies until the first tap.
class STJGameHandler : public NUX::GameUtils::SingletonBehaviour<STJGameHandler>, public IGameHandler {
public:
    struct JellyData {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color color = engine::Color::White();
        std::shared_ptr<engine::AudioClip> audioClip;
    };

    // Template data.
    engine::Ref<engine::Transform> _jellyParentTransform;
    std::string _jellyTemplate;
    std::string _splatTemplate;
    std::vector<JellyData> _jellyDataArray;
    std::string _handTutorialTemplate;

    void Start() override;
    void StartGame() override;
    void StopGame() override;

    // The next jelly's order, shared by every game of the app's run; back to 0 past 999.
    static int& currentSortingOrder() { return _currentSortingOrder; }
    int currentJellyDataIndex() const { return _currentJellyDataIndex; }
    engine::GameObject* handTutorial() const { return _handTutorial.get(); }
    int splats() const { return _splats; }

private:
    engine::Routine JellyRoutine();
    void SetUpJelly(engine::GameObject* jelly);
    void Splat(engine::GameObject* jelly, const JellyData& kind, int order);

    float _initialYPos = 0;
    float _initialXRange = 0;
    int _currentJellyDataIndex = -1;
    int _splats = 0;
    engine::Ref<engine::GameObject> _handTutorial;
    static inline int _currentSortingOrder = 0;
};

// A splat: its sprite and particles take the jelly's colour; its animation's end removes it.
class SplatHandler : public engine::Component, public engine::IAnimationEventReceiver {
public:
    // Template data.
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;

    void SetSpriteColor(engine::Color color);
    void SetSortingOrder(int n);
    void OnAnimComplete();
    bool OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs& args) override;
};

} // namespace PoppingGames::SplatTheBalloon
