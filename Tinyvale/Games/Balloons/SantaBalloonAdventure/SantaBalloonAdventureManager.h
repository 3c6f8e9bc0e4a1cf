#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace SantaBalloonAdventure {

enum class BalloonType { Blast = 0, Fast = 1, GenerateBalloon = 2, BigBalloon = 3, GenerateMultipleBalloon = 4, MultipleBalloon = 5 };

class BalloonTypeHandler;

// A walker crosses an endless winter while balloons drift by; after every three or four normal
// balloons comes a special one (faster walking, a giant balloon, or a trio that ends in confetti).
class SantaBalloonAdventureManager : public engine::Component {
public:
    static constexpr const char* RUN = "Run";
    static constexpr const char* WALK = "Walk";
    static constexpr float OFFSET_Y = -14;
    static constexpr float OFFSET_X = 3;
    static constexpr float BIG_BALLOON_OFFSET_Y = 8;
    static constexpr float MULTIPLE_BALLOON_OFFSET_Y = 4;
    static constexpr float kFastSeconds = 5;
    static inline float Right = 0, Top = 0;

    // Template data.
    std::vector<std::string> normalBalloons;
    std::vector<std::string> specialBalloons;
    engine::Ref<engine::Transform> balloonsParent;
    std::string popEffectPop;
    std::shared_ptr<engine::AudioClip> currentBalloonAudioClip;
    engine::Vec2 characterOffsetFromBottomLeft{};
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::Animator> _characterAnimator;
    engine::Ref<engine::Transform> _characterSubmarine, _characterSwim;
    engine::Ref<engine::ParticleSystem> _confettiPS;
    std::vector<std::shared_ptr<engine::AudioClip>> _confettiSounds;
    std::string _handTutorialTemplate;

    int multipleBalloonCount = 0;

    void Start() override;
    void GenerateBigBalloon(engine::GameObject* tapped);
    void GenerateMultipleBalloon(engine::GameObject* tapped);
    void CheckMultipleBalloonCount();
    void IncreaseParallaxEffectSpeed();
    void PopObject(engine::Color color, engine::Vec3 pos);

    // Normal balloons between two specials: 3 or 4.
    static int DrawRunLength();
    int confettiBursts() const { return _confettiBursts; }
    int pops() const { return _pops; }
    engine::GameObject* handTutorial() const { return _handTutorial.get(); }

private:
    engine::Routine TimeRoutine();
    engine::Routine IncreaseParallaxEffect();
    std::string Pick(std::vector<std::string>& list, int& counter);
    void Spawn(const std::string& templateName);

    int _normalBalloonCounter = 0, _specialBalloonCounter = 0;
    engine::Coroutine _fastSpeedRoutine;
    engine::Ref<engine::GameObject> _handTutorial;
    int _confettiBursts = 0, _pops = 0;
};

// A balloon of the adventure: drifts with the background (or rises, for a giant or a trio member);
// its pop does what its type says.
class BalloonTypeHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    // Template data.
    BalloonType balloonType = BalloonType::Blast;
    engine::Color color = engine::Color::White();
    std::shared_ptr<engine::AudioClip> voiceOver;

    engine::Event<> OnTap;

    void SetData(SantaBalloonAdventureManager* santaBalloonAdventureManager);
    void SetBalloonType(BalloonType type, SantaBalloonAdventureManager* santaBalloonAdventureManager);
    void DestroyObject();
    void LateUpdate() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;

private:
    engine::Ref<SantaBalloonAdventureManager> _santaBalloonAdventureManager;
};

// A row of equally wide tiles scrolling left at the shared speed; a tile a whole width out on the left
// moves to the right end.
class BackgroundParallaxHandler : public engine::Component {
public:
    static constexpr float kNormalSpeed = 6, kFastSpeed = 10;
    static inline float Speed = 1;
    static void SetNormalSpeed() { Speed = kNormalSpeed; }
    static void SetFastSpeed() { Speed = kFastSpeed; }

    void Awake() override;
    void LateUpdate() override;
    float sizeX() const { return _sizeX; }

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
    float _sizeX = 0;
    int _lastIndex = 0;
};

// Falling snow shown at `posesPerSecond` new poses a second: the system is stepped by the time since
// its last pose, so it falls as fast and as thick, and the frames between poses leave the sky as it
// was instead of redrawing all of it under the flakes.
class SnowPoses : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> snow;
    float posesPerSecond = 30;

    void Start() override;
    void Update() override;

private:
    float sinceLastPose_ = 0;
};

} // namespace SantaBalloonAdventure
