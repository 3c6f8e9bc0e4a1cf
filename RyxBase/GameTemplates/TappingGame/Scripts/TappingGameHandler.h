#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleCurves.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Camera;
class ParticleSystem;
class SortingGroup;
class SplineFollower;
class SplinePath;
class Sprite;
class SpriteRenderer;
class TrailRenderer;
class Transform;
} // namespace engine

namespace RyxBase::GameTemplates::TappingGame::Scripts {

using SpritePtr = std::shared_ptr<engine::Sprite>;

// A group of looks; a tap moves a creature on to the next group.
struct SpriteSet {
    std::vector<SpritePtr> sprites;
};

// Creatures fly along splines; each tap gives one a look of the next sprite set.
class PathFollowGameHandler : public NUX::GameUtils::SingletonBehaviour<PathFollowGameHandler> {
public:
    // Template data.
    std::string spawnableObject;
    std::vector<engine::Ref<engine::SplinePath>> curves;
    std::vector<SpriteSet> spriteSets;
    engine::BindableEvent<> onTapOnTheFollower;

    void Start() override;
    virtual void OnFirstFrame();
    void ChangeTheSprite(engine::SpriteRenderer* currentSpriteRenderer);
    SpritePtr AssignRandomSprite();
    void Tap();
    // The set after the first one holding `sprite`, wrapping to 0 after the last; 0 for a sprite in none.
    int NextSetIndex(const SpritePtr& sprite) const;

protected:
    engine::Ref<engine::Camera> camera;
};

// The spline-tapping game: one creature every 2 seconds from a random screen edge, trailing colour;
// taps brighten it into new looks and the third or fourth pops it.
class TappingGameHandler : public PathFollowGameHandler {
public:
    static constexpr float kSpawnInterval = 2;

    std::vector<engine::Gradient> trailGradients;
    engine::Ref<engine::ParticleSystem> lightTapParticle, destroyParticle;

    void StartGame();
    void StopTutorialAndStartGame();
    int GetSortingOrder() { return ++_sortingOrder; }
    void PlayLightParticle(engine::Transform* gameObj);
    void PlayDestroyParticle(engine::Transform* gameObj);
    int spawnRoutines() const { return _spawning ? 1 : 0; }

private:
    engine::Routine SpawnObjectAtRandomEdge();
    void Play(engine::ParticleSystem* particle, engine::Transform* at);
    bool _isTutorialOn = true;
    bool _spawning = false;
    int _sortingOrder = 1;
};

// Puts its creature on a spline.
class PathFollower : public engine::Component {
public:
    engine::Ref<engine::SplineFollower> spline;
    void SetUpTheFollower(engine::SplinePath* path);
};

// A creature of the spline-tapping game.
class TappingGamePathFollower : public PathFollower {
public:
    static constexpr float kMinSpeed = 6, kMaxSpeed = 10;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::SortingGroup> sortingGroup;

    void Start() override;
    void SetUpThePathFollower(const SpritePtr& sprite, engine::SplinePath* path, const engine::Gradient& trailColorGradient);
    void OnTap(engine::SpriteRenderer* mySpriteRenderer);
    void OnReachedEnd();
    int maxTaps() const { return _maxTaps; }
    void SetMaxTaps(int taps) { _maxTaps = taps; }
    int tapsCount() const { return _tapsCount; }

private:
    engine::Ref<TappingGameHandler> _tappingGameHandler;
    int _maxTaps = 3;
    int _tapsCount = 0;
};

} // namespace RyxBase::GameTemplates::TappingGame::Scripts
