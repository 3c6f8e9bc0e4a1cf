#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/LineGeometry.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class Sprite;
class Transform;
} // namespace engine
namespace RyxBase::Core::Hand_Tutorial::Scripts {
class HandTutorialHandler;
}

namespace RyxBase::GameTemplates::PathTracingGame::Scripts {

// The path game: a finished stroke gets a character that runs along it. The variants choose and dress
// the character; this base only tells the template's listeners.
class PathTracingGameHandler : public NUX::GameUtils::SingletonBehaviour<PathTracingGameHandler> {
public:
    // Template data.
    engine::Ref<engine::ParticleSystem> onSpawnParticle, onEndParticle;
    engine::BindableEvent<> onCharacterSpawnEvent, onCharacterEndReachedEvent;

    // `points` are the stroke's raw points (at least three); the list is reused for the next stroke, so a
    // character copies what it needs at once.
    virtual void SpawnCharacter(const std::vector<engine::Vec3>& points, engine::LineRenderer* lineRenderer);

    void OnImpactParticle(engine::ParticleSystem* particle, engine::Transform* impactTransform);
    void PlayOnStartParticleEffect(engine::Transform* t);
    void PlayOnEndParticleEffect(engine::Transform* t);
};

// One runner template shown with a random sprite and a random trail gradient per line.
class SpriteChangePathTracingHandler : public PathTracingGameHandler {
public:
    // Template data.
    std::string character;
    engine::Ref<engine::Transform> characterParent;
    std::vector<std::shared_ptr<engine::Sprite>> characterSprites;
    std::vector<std::vector<engine::LineColorKey>> trailColorGradients;
    engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler> handTutorial;

    void Start() override;
    void SpawnCharacter(const std::vector<engine::Vec3>& points, engine::LineRenderer* lineRenderer) override;

private:
    engine::Routine ShowHint();
};

// A random one of several animated runner templates per line.
class AnimatedPathTracingHandler : public PathTracingGameHandler {
public:
    // Template data.
    std::vector<std::string> tracingObjects;
    engine::Ref<engine::Transform> characterParent;

    void SpawnCharacter(const std::vector<engine::Vec3>& points, engine::LineRenderer* lineRenderer) override;
};

} // namespace RyxBase::GameTemplates::PathTracingGame::Scripts
