#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleCurves.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace RyxBase::GameTemplates::RoamWithGyroscope::Scripts {

// One kind of object that may appear, and its relative chance.
struct WanderSpawnable {
    std::string spawnableObject;
    float spawnWeight = 0.4f;
};

// The character flies about an open world by tilt; every few seconds an object, picked by weight,
// appears on the edge of a screen-sized box around it. Touches make the character react.
class WanderGameHandler : public NUX::GameUtils::SingletonBehaviour<WanderGameHandler> {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Template data.
    engine::Ref<engine::GameObject> characterTemplate;
    std::vector<SpritePtr> characterSprites;
    engine::Ref<engine::ParticleSystem> positiveEffect, negativeEffect;
    std::vector<SpritePtr> expressionGraphics;
    std::vector<WanderSpawnable> interactableTemplates;
    float spawnInterval = 5;
    engine::BindableEvent<> OnPostiveHitEvent, OnNegativeHitEvent;

    void Start() override;
    virtual void InitializeGame();
    virtual void OnImpactWithObstacle() {}
    virtual void OnHitPositive(engine::Transform* impactTransform);
    virtual void OnHitNegative(engine::Transform* impactTransform);
    void ChangeCharacterSprite();

    // Entry i is the sum of weight / total over entries 0 .. i (the last is 1).
    static std::vector<float> CumulativeWeights(const std::vector<WanderSpawnable>& spawnables);
    // The first index whose cumulative entry is greater than r; the last when none is.
    static int SpawnIndexFor(const std::vector<float>& cumulativeWeights, float r);

protected:
    void GetScreenBoundaries();
    std::vector<float> SetWeighValues() const { return CumulativeWeights(interactableTemplates); }
    int GetTheSpawnIndex(const std::vector<float>& cumulativeWeights) const;
    engine::Vec3 SpawnInteractableAtScreenEdge() const;
    bool CheckForOverlap(engine::Transform* instantiatedObject) const;
    void OnImpactParticle(engine::ParticleSystem* particle, engine::Transform* impactTransform);

    float _screenLeft = 0, _screenRight = 0, _screenBottom = 0, _screenTop = 0;
    engine::Ref<engine::Camera> camera;
};

// The variant games use: the character's tween animation and a new look at an obstacle, a trail in
// one of several colourings.
class SpaceWanderGameHandler : public WanderGameHandler {
public:
    std::vector<engine::Gradient> trailColorGradients;

    void OnImpactWithObstacle() override;
    void StartGame();
    void ChangeTrailColor();
    bool started() const { return _started; }

private:
    engine::Routine ObstacleRoutine();
    bool _started = false;
};

// An object of the roaming world: shows the face it was given, may spin, and passes touches on.
class Wanderer_Interactable : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> childGraphic;
    float rotationSpeed = 30;
    bool toRotate = false;

    void Start() override;
    void Update() override;
    void ShowImpactReaction();
    void ShowPositiveImpact(engine::Transform* impactTransform);
    void ShowNegativeImpact(engine::Transform* impactTransform);
    void SetInteractableGraphics(const WanderGameHandler::SpritePtr& childSprite);

private:
    WanderGameHandler* Handler();
    engine::Ref<WanderGameHandler> _spaceWanderGameHandler;
};

// A background quad that follows its target and scrolls its texture by the target's travel.
class BackgroundParallaxEffect : public engine::Component {
public:
    float parallaxSpeed = 8;
    engine::Ref<engine::Transform> followTransform;
    void LateUpdate() override;
};

// Removes its object, checking every `checkInterval` seconds, once it is out of the camera's view.
class DestroyOutOfScreenObject : public engine::Component {
public:
    float checkInterval = 10;
    void Start() override;

private:
    engine::Routine CheckRoutine();
};

} // namespace RyxBase::GameTemplates::RoamWithGyroscope::Scripts
