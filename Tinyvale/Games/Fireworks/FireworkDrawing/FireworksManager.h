#pragma once
#include <deque>
#include <limits>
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
class ParticleSystem;
class Transform;
} // namespace engine

namespace Tinyvale::Fireworks::FireworkDrawing {

class FireworkHandler;

// Drawing with a finger leaves a firework every 2 world units, from a pool of 50 made up front and
// coloured in turn.
class FireworksManager : public NUX::GameUtils::SingletonBehaviour<FireworksManager>, public IExtendedGameHandler {
public:
    static constexpr int MAX_COUNT = 50;
    static constexpr float MIN_DISTANCE = 2.0f;

    // Template data.
    std::string _fireworkTemplate;
    std::shared_ptr<engine::AudioClip> _fireworkEffect;
    std::vector<engine::Color> _fireworkColors;

    void Start() override;
    void HideGameGuide() override {}
    void StartGame() override {}
    void StopGame() override {}

    void PlaceFirework(engine::Vec2 pos, bool playSound);
    void AddToQueue(FireworkHandler* fireworkHandler);
    void PlayFireworkSound();

    size_t queued() const { return _fireworkHandlersQueue.size(); }
    int placed() const { return _placed; }
    engine::Vec2 lastFireworkPos() const { return _lastFireworkPos; }

private:
    engine::Routine FillPool();
    engine::Color NextColor();

    std::deque<engine::Ref<FireworkHandler>> _fireworkHandlersQueue;
    engine::Ref<engine::Transform> _fireworksParent;
    engine::Vec2 _lastFireworkPos{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    int _lastColorIndex = -1;
    int _placed = 0;
};

// One pooled firework: placed, it waits half a second, bursts, and goes back to the pool when done.
class FireworkHandler : public engine::Component {
public:
    void Awake() override;
    void SetPosition(engine::Vec2 pos);
    void SetColor(engine::Color color);
    void CanPlaySound(bool playSound) { _canPlaySound = playSound; }
    void Play();
    engine::ParticleSystem* particleSystem() const { return _particleSystem.get(); }

private:
    engine::Routine PlayRoutine();
    engine::Ref<engine::ParticleSystem> _particleSystem;
    bool _canPlaySound = false;
};

// The pen: follows the finger and places fireworks; before the first touch a hint moves it on its own
// (the hint's animation calls TutorialMove), placing silent ones.
class DrawingFireSwipeHandler : public NUX::GameUtils::SingletonBehaviour<DrawingFireSwipeHandler>,
                                public engine::IAnimationEventReceiver {
public:
    // Template data.
    engine::Ref<engine::GameObject> _tutorialGO;

    void Awake() override;
    void Start() override;
    void Update() override;
    void TutorialMove();
    bool OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs& args) override;

private:
    void Move(engine::Vec3 point, bool playSound);
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Vec3 _currentMousePosition{};
};

} // namespace Tinyvale::Fireworks::FireworkDrawing
