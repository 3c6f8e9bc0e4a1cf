#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ClickHandler.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts { class ScreenColliderHandler; }

namespace BalloonMaking::Common::Scripts {

struct BalloonSpriteData {
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color effectColor{1, 1, 1, 1};
};
struct BalloonOverlayData {
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::AudioClip> voiceOver;
};

// Picks from a pool without repeats until it runs dry, then starts over from the full list.
template <class T>
struct PickPool {
    std::vector<T> all, pool, used;

    void Set(std::vector<T> items) {
        all = items;
        pool = std::move(items);
        used.clear();
    }
    // Random or in list order; nothing from an empty list.
    const T* Pick(bool random, int (*draw)(int));
};

// One balloon: blown up in three steps on the pump, then it floats, and pops when tapped or after a while.
class BalloonHandler : public engine::Component {
public:
    static constexpr float BALLOON_AUTO_BURST_TIME = 15.0f;
    static constexpr float BALLOON_MOVE_SPEED = 2.5f;
    const engine::Vec3 FIRST_PUMP_VALUE{0.2f, 0.4f, 1};
    const engine::Vec3 SECOND_PUMP_VALUE{0.4f, 0.6f, 1};

    engine::Ref<engine::Rigidbody2D> _rigidBody2D;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<ClickHandler> _clickHandler;
    engine::Ref<engine::Collider2D> _collider2D;
    engine::Ref<engine::SpriteRenderer> _balloonSpriteRenderer, _balloonOverlaySpriteRenderer;
    engine::Ref<engine::GameObject> thread;
    std::string popEffect;
    engine::Color effectColor{1, 1, 1, 1};
    std::shared_ptr<engine::AudioClip> _voiceOver, _burstSound;
    std::string overlayName; // the picture's name, for the log
    engine::Event<> OnBlowComplete, OnMoveComplete, OnPop;
    engine::Vec3 initialScale{1, 1, 1};
    int blowCount = 1;
    bool isBalloonStatic = false;

    void Awake() override;
    void Initialize(std::shared_ptr<engine::AudioClip> burstSound);
    void BlowBalloon();
    void PopBalloon(engine::GameObject* toDestroy);
    void SpawnBurstEffect();

private:
    void BlowComplete();
    engine::Routine MoveBalloon();
    engine::Routine BalloonStaticCheck();
    engine::Routine BalloonStaticTimer();
    engine::Routine BalloonAutoBurstTimer();
    bool popped_ = false;
};

// The hand pump: a press plays its "Press" state and blows the balloon on its nozzle one step.
class BalloonPumpHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr const char* PUMP_ANIM_NAME = "Press";
    // Longest wait for the press state to start, and then to end, before the pump takes presses again.
    static constexpr float kEnterTimeout = 0.5f, kLeaveTimeout = 3.f;
    const engine::Vec2 _pumpOffsetFromBottomRight{-2, 1.5f};

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> BalloonSpawnPoint;
    engine::Ref<engine::Transform> ObjectsParent;
    std::shared_ptr<engine::AudioClip> _pumpBlowAudio;
    engine::Ref<BalloonHandler> currentBalloon;
    bool isReady = true;
    engine::Event<> OnTap;

    void Initialize(BalloonHandler* balloon);
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void Press();
    engine::Routine CheckAnimationCompleted(std::string CurrentAnim, std::function<void()> Oncomplete);
};

// The looks and pictures the balloons take.
class BalloonDataHandler : public NUX::GameUtils::SingletonBehaviour<BalloonDataHandler> {
public:
    bool _isCommonBalloonTemplate = true;
    std::string balloonTemplate;
    bool randomize = true;
    bool _isBalloonSpriteListEmpty = false;

    void SetPools(std::vector<std::string> templates, std::vector<BalloonSpriteData> looks, std::vector<BalloonOverlayData> overlays);
    void Awake() override;
    std::string GetBalloonTemplate();
    const BalloonSpriteData* GetBalloonSprite();
    const BalloonOverlayData* GetBalloonOverlay();

    const PickPool<std::string>& templates() const { return templates_; }
    const PickPool<BalloonSpriteData>& looks() const { return looks_; }
    const PickPool<BalloonOverlayData>& overlays() const { return overlays_; }

private:
    PickPool<std::string> templates_;
    PickPool<BalloonSpriteData> looks_;
    PickPool<BalloonOverlayData> overlays_;
};

// The game: walls at the screen's edges, the pump with a balloon on it, and the first visit's hint.
class BalloonMakingGameHandler : public NUX::GameUtils::SingletonBehaviour<BalloonMakingGameHandler> {
public:
    static constexpr const char* kTutorialKey = "BalloonMaking Tutorial";

    engine::Ref<BalloonPumpHandler> balloonPumpHandler;
    engine::Ref<engine::Transform> ObjectsParent;
    std::shared_ptr<engine::AudioClip> _burstSound;
    engine::Ref<engine::GameObject> _handTutorial;
    engine::Ref<RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler> _screenColliderHandler;
    engine::Ref<engine::Transform> EffectsParent;

    void Start() override;
    BalloonHandler* SpawnBalloon();
};

} // namespace BalloonMaking::Common::Scripts
