/*
 * Declares the components of four touch toys, split into per-object handlers and the generators or
 * controllers that create those objects. Public data members supply templates, sprites, colours
 * and sounds and are expected to be filled in before play begins. Private members hold what Awake
 * and Start look up or create, largely as Refs that are tested before use because the objects
 * behind them can disappear.
 */
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Animator;
class AudioClip;
class Camera;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class TrailRenderer;
class Transform;
} // namespace engine

// ---- bouncing birds

class BirdHandler : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ICollisionHandler2D {
public:
    // Both names go to the Animator's Play, so they must match states in the bird's animator.
    static constexpr const char* HAPPY = "Bear_Happy3";
    static constexpr const char* HIT = "Birds01_hiting_wall";
    // Multiplies the vector from GetRandomVector2 before it is applied as an impulse on each tap.
    static constexpr float FORCE = 2;

    engine::Ref<engine::SpriteRenderer> _birdSpriteRenderer;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    // Receives the bird's position at the moment of the hit. Either callback may be empty, in
    // which case only the animation and the movement remain.
    std::function<void(engine::Vec2)> OnHit;
    std::function<void()> OnTap;

    void Awake() override;
    void Init(std::shared_ptr<engine::Sprite> sprite, engine::Color color);
    // Towards the middle and up: x 3..5 for a bird left of the centre, -3..-5 otherwise; y 5..8.
    engine::Vec2 GetRandomVector2() const;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    // Whether a wall of that name hit with the bird at height y gives a hit effect.
    static bool WallCounts(const std::string& wallName, float y);
    void OnWallCollision(engine::Vec2 at);

private:
    // Looked up in Awake; while it is null, taps still animate and sound but do not move the bird.
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
};

class BirdsGenerator : public NUX::GameUtils::SingletonBehaviour<BirdsGenerator>, public IGameHandler {
public:
    struct BirdData {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color trailColor;
    };
    // Templates are given as strings and turned into objects by Instantiate.
    std::string _birdTemplate, _hitEffectTemplate;
    // One entry per bird, placed from left to right in list order. The count should be even,
    // because birds are spawned in pairs.
    std::vector<BirdData> _birdDataList;
    std::shared_ptr<engine::AudioClip> _flyingSound, _hitSound;

    void Start() override;
    void StartGame() override;
    void StopGame() override {}
    void CalculatePoints();
    // Point k of n across a width w: -w/2 + (k + 0.5) w / n.
    static float PointX(int k, int n, float w) { return -w / 2 + (static_cast<float>(k) + 0.5f) * w / static_cast<float>(n); }
    BirdHandler* GenerateBird(const BirdData& data, engine::Vec2 position);
    void PlayHitEffect(engine::Vec2 position);
    void OnBirdTapped();
    const std::vector<engine::Vec3>& spawningPoints() const { return _spawningPoints; }
    engine::Transform* birdsParent() const { return _birdsParentTransform.get(); }
    engine::ParticleSystem* hitEffect() const { return _hitParticleEffect.get(); }

private:
    engine::Routine GenerateBirds();
    std::vector<engine::Vec3> _spawningPoints;
    engine::Ref<engine::Transform> _birdsParentTransform;
    // Shared by all birds and moved to each new hit, so only one burst position is active at a
    // time.
    engine::Ref<engine::ParticleSystem> _hitParticleEffect;
};

// ---- anti-gravity animals

class AnimalTouchHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    // Optional: with no callback set, a press on the animal has no effect here.
    std::function<void()> OnTap;
    void OnPointerDown(engine::ui::PointerEventData&) override {
        if (OnTap) OnTap();
    }
    void DestroyAnimal();
};

class AntiGravityAnimalGenerator : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    // The 21st animal pushes out the oldest, which leaves 20.
    static constexpr int ANIMAL_LIMIT = 20;
    static constexpr float SCALE_DURATION = 1;

    // One entry is drawn at random per press, so listing a template twice doubles its share. An
    // empty list makes presses spawn nothing.
    std::vector<std::string> _shapesGOList;
    engine::Ref<engine::GameObject> _handTap;

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    engine::GameObject* GenerateRandomAnimal(engine::Vec3 position);
    // A push towards the middle: 1..5 for x < 0, -1..-5 otherwise.
    static float RandomPush(float x);
    // Counts queue slots, including those of animals destroyed by other means that have not yet
    // reached the front.
    int animalCount() const { return static_cast<int>(_animalsHistoryQueue.size()); }
    // Null when the queue is empty, and also when the front animal has already been destroyed.
    engine::GameObject* oldest() const { return _animalsHistoryQueue.empty() ? nullptr : _animalsHistoryQueue.front().get(); }

private:
    void AnimateObj(engine::GameObject* obj);
    void UpdateAnimalQueue(engine::GameObject* obj);
    void CheckForLimit();
    void AddAnimalComponents(engine::GameObject* obj);

    engine::Ref<engine::Camera> _mainCamera;
    // Ordered oldest first; CheckForLimit brings it back to ANIMAL_LIMIT or fewer after each
    // addition.
    std::deque<engine::Ref<engine::GameObject>> _animalsHistoryQueue;
    engine::Ref<engine::Transform> _parentTransform;
    // Running total of animals made, used for the log; it does not go down when one is removed.
    int _made = 0;
};

// ---- anti-gravity shapes

class AntiGravityShapeGameController : public NUX::GameUtils::SingletonBehaviour<AntiGravityShapeGameController> {
public:
    // Pairs a template with its own sound, so each shape pops with the clip that belongs to it.
    struct ShapeData {
        std::string ShapeGO;
        std::shared_ptr<engine::AudioClip> ShapeClip;
    };
    // Number of shapes sent out at the start; after that each pop brings its own replacement.
    static constexpr int SHAPES_COUNT = 30;
    // Below the centre, which leaves the shapes room to rise.
    static constexpr float SPAWN_Y_POS = -3;

    std::vector<engine::Color> _shapeColors;
    std::vector<ShapeData> _shapeDataArray;
    std::string _popEffect;
    std::shared_ptr<engine::AudioClip> _popClip;

    void Awake() override;
    void Start() override;
    engine::GameObject* GenerateRandomShape();
    void AddPopEffect(engine::Vec2 position, engine::Color color);
    engine::Transform* shapeParent() const { return _parentTransform.get(); }

private:
    engine::Routine Spawn();
    engine::Ref<engine::Transform> _parentTransform;
    // Half the width of the spawn range, set in Awake before Start launches the spawning; at 0
    // each shape would appear at x = 0.
    float _screenX = 0;
};

class AntiGravityShapeHandler : public engine::Component,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerEnterHandler {
public:
    static constexpr float SCALE_DURATION = 1;
    void Start() override;
    void SetShapeColor(engine::Color c);
    void SetAudioClip(std::shared_ptr<engine::AudioClip> clip) { _shapeAudioClip = std::move(clip); }
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    // Lets a finger pop several shapes in one stroke, since it fires without a new press.
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void Pop();
    // Turns true at the first pop and stays so until the object is removed at the end of the
    // frame.
    bool popped() const { return _popped; }

private:
    // White is what the pop effect gets if SetShapeColor was not called.
    engine::Color _shapeColor = engine::Color::White();
    std::shared_ptr<engine::AudioClip> _shapeAudioClip;
    bool _popped = false;
};

// ---- swarm

class SwarmGameHandler : public engine::Component, public IGameHandler {
public:
    engine::Ref<engine::ParticleSystem> _swarmParticleSystem;
    void Start() override;
    void StartGame() override;
    void StopGame() override;
};

class SwarmTouchHandler : public engine::Component {
public:
    // World units per second; Update multiplies it by the frame time.
    static constexpr float SPEED_PER_UNIT = 10;
    std::shared_ptr<engine::AudioClip> _tapSound;

    void Awake() override;
    void Update() override;
    // One step towards the target, at most speed x dt, reaching it when closer.
    static engine::Vec2 StepTowards(engine::Vec2 from, engine::Vec2 to, float maxStep);
    engine::Vec2 target() const { return _currentTargetPosition; }
    // Space kept free at the top of the screen in world units; Awake overwrites it when an ads
    // handler exists.
    float gapValue = 0;

private:
    // The second value is the last pointer position seen while pressed. It is kept apart from the
    // target because the target's y may be clamped afterwards.
    engine::Vec2 _currentTargetPosition{}, _currentMousePosition{};
    // While true, Update leaves the position to the preset path; the first press clears it for
    // good.
    bool _isFirstTime = true;
    engine::Ref<engine::Camera> _camera;
    // Half the visible height; the default is replaced in Awake by the real screen bounds.
    float _screenHeight = 5.76f;
};
