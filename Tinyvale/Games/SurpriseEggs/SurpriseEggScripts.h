#pragma once
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Animator;
class AudioClip;
class Collider2D;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
class TweenAnimation;
} // namespace engine

class EggHandler;
class SEObjectGenerator;

// One egg skin: the whole egg and the three shell pieces it breaks into.
struct EggObjData {
    std::shared_ptr<engine::Sprite> eggSprite, leftSprite, rightSprite, bottomSprite;
};

// An endless surprise-egg toy: an egg drops in, cracks on two taps, breaks on the third and lets out the
// next surprise; when that has left, the next egg drops in.
class SurpriseEggHandler : public NUX::GameUtils::SingletonBehaviour<SurpriseEggHandler>, public IGameHandler {
public:
    // Template data.
    std::string _eggTemplate;
    std::shared_ptr<engine::Sprite> _crack1Sprite, _crack2Sprite;
    std::vector<EggObjData> _eggGameDataArray;
    engine::Ref<engine::GameObject> _handTap;
    const engine::Vec3 _spawnPos{0, 9, 0};

    void Awake() override;
    void StartGame() override;
    void StopGame() override {}

    void GenerateRandomEgg();
    void GenerateEgg() { GenerateRandomEgg(); }
    void GenerateObject(engine::Vec3 position);
    void DestroyCurrentEgg();
    engine::Routine DestroyOldEgg();
    // Bound to the screen's pointer-down trigger: the hint goes at the first touch.
    void OnPointerDown();
    std::shared_ptr<engine::Sprite> GetCrack1Sprite() const { return _crack1Sprite; }
    std::shared_ptr<engine::Sprite> GetCrack2Sprite() const { return _crack2Sprite; }

    EggHandler* currentEgg() const;
    engine::Transform* eggParent() const { return _eggParent.get(); }
    engine::Transform* effectsParent() const { return _effectsParent.get(); }
    SEObjectGenerator* objectGenerator() const { return _objectGenerator.get(); }

private:
    engine::Routine StartRoutine();
    engine::Ref<SEObjectGenerator> _objectGenerator;
    engine::Ref<EggHandler> _currentEggHandler;
    engine::Ref<engine::Transform> _eggParent, _effectsParent;
};

// The egg: it falls in by its own physics and takes three taps.
class EggHandler : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    static constexpr float FORCE = 5;
    static constexpr float FADE_DURATION = 1;

    // Template data.
    engine::Ref<engine::SpriteRenderer> _eggSpriteRenderer, _leftSpriteRenderer, _rightSpriteRenderer, _bottomSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> _crack1SpriteRenderer, _crack2SpriteRenderer;
    std::shared_ptr<engine::AudioClip> _eggCrackSound;
    const engine::Color _transparentColor{1, 1, 1, 0};

    void Awake() override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    // The taps so far; tests and the monkey go through it as a tap would.
    void Tap();
    void SetEggSprites(const EggObjData& data);
    // Fades the shell away and removes the egg; answers how long that takes.
    float DestroyEgg();
    int tapCount() const { return _eggTapCount; }

private:
    void Crack(engine::SpriteRenderer* overlay);
    void ThrowPiece(engine::SpriteRenderer* piece, engine::Vec2 direction);
    engine::Routine AskForObject();
    int _eggTapCount = 0;
    engine::Ref<engine::Collider2D> _collider2D;
};

// Hands out the surprises in list order, shuffled at the start and at every wrap when asked.
class SEObjectGenerator : public engine::Component {
public:
    struct ObjData {
        std::string gameObj; // template of a surprise object
        std::shared_ptr<engine::AudioClip> audioClip;
    };
    bool _randomize = false;
    std::vector<ObjData> _eggGameDataArray;

    void Start() override;
    void Generate(engine::Vec3 position);
    int currentObjPointer() const { return _currentObjPointer; }
    engine::Transform* objectsParent() const { return _objectsParentTransform.get(); }

private:
    void EnsureParent();
    int _currentObjPointer = 0;
    bool started_ = false;
    engine::Ref<engine::Transform> _objectsParentTransform;
};

// A surprise: it grows out of the egg, dances and leaves up, sideways, along its path or by its own
// animation, and then calls the next egg.
class SEObjectHandler : public engine::Component {
public:
    static constexpr float DURATION = 1;
    static constexpr float EXIT_X = 15;
    static constexpr float EXIT_Y = 10;

    // Template data.
    bool _isSideAnimation = false;
    bool _isExitRight = false;
    bool _inBuiltAnimation = false;
    const engine::Vec3 _targetPos{0, 1, 0};

    void Awake() override;
    void Start() override;
    void PlayEntryAnimation(engine::Vec3 position);
    // Starts the exit once: a second call while it runs (an animation event after the timed exit) is ignored.
    void PlayExitAnim();
    bool isPathAnimation() const { return _isPathAnimation; }
    bool exiting() const { return ExitRoutine.IsRunning() || exitStarted_; }

private:
    engine::Routine EntryComplete();
    engine::Routine Exit();
    engine::Vec3 _startScale{1, 1, 1};
    engine::Ref<engine::TweenAnimation> _tweenPath;
    engine::Ref<engine::Animator> _animator;
    bool _isPathAnimation = false;
    bool exitStarted_ = false;
    engine::Coroutine ExitRoutine;
};

// On the animated child of a surprise: its clip's events "PlayExitAnimation" and "EnableEffect" (the
// effect template's name as the text).
class SEAnimationEventHandler : public engine::Component, public engine::IAnimationEventReceiver {
public:
    void Start() override;
    void PlayExitAnimation();
    void EnableEffect(const std::string& effectTemplate);
    bool OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs& args) override;

private:
    engine::Ref<SEObjectHandler> _seObjectHandler;
};

// A one-off effect a surprise's dance calls up: it waits its delay, shows and plays "Effect", whose
// last event "DestroyEffect" removes it.
class SEEffectHandler : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Ref<engine::Animator> _animator;
    float delay = 0;

    void Start() override;
    void DestroyEffect();
    bool OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs& args) override;

private:
    engine::Routine Show();
};
