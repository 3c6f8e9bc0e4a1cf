/*
 * Gives a finished stroke its runner: each variant instantiates a template under characterParent,
 * finds the controller in it, hands it the points and the line, then announces the spawn. The base
 * only announces. The particle helpers are shared with the controllers, which reach them through
 * the singleton for the start and end effects.
 */
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/PathTracingGameHandler.h"

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/TracingCharacterController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace RyxBase::GameTemplates::PathTracingGame::Scripts {

void PathTracingGameHandler::SpawnCharacter(const std::vector<engine::Vec3>&, engine::LineRenderer*) {
    onCharacterSpawnEvent.Invoke();
}

// One particle system is moved and replayed for every effect of its kind, so nothing is
// instantiated here. An effect left unset in the template, or a null target, is skipped.
void PathTracingGameHandler::OnImpactParticle(engine::ParticleSystem* particle, engine::Transform* impactTransform) {
    if (!particle || !impactTransform) return;
    particle->transform()->SetPosition(impactTransform->position());
    particle->Play();
}

void PathTracingGameHandler::PlayOnStartParticleEffect(engine::Transform* t) { OnImpactParticle(onSpawnParticle.get(), t); }

void PathTracingGameHandler::PlayOnEndParticleEffect(engine::Transform* t) { OnImpactParticle(onEndParticle.get(), t); }

// The hint is hidden at once and brought in by ShowHint a second later; without a hint no routine
// is started.
void SpriteChangePathTracingHandler::Start() {
    if (auto* hint = handTutorial.get()) {
        hint->HideTutorial();
        StartCoroutine(ShowHint());
    }
}

engine::Routine SpriteChangePathTracingHandler::ShowHint() {
    co_await engine::WaitForSecondsRealtime(1.f);
    // The reference is read again after the wait, as the hint may have gone in the meantime.
    if (auto* hint = handTutorial.get()) hint->PlayNextTutorial();
}

void SpriteChangePathTracingHandler::SpawnCharacter(const std::vector<engine::Vec3>& points, engine::LineRenderer* lineRenderer) {
    // The child has drawn: the hint has done its work.
    if (auto* hint = handTutorial.get()) hint->HideTutorial();
    auto* root = engine::Instantiate(character, characterParent.get());
    auto* controller = root ? root->GetComponentInChildren<SpriteTracingCharacterController>() : nullptr;
    // A template without the right controller is no use as a runner: its instance is removed again
    // and no spawn event is sent.
    if (!controller) {
        engine::Log::Warning("SpriteChangePathTracingHandler: no runner in template '" + character + "'");
        if (root) engine::Destroy(root);
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    // Indexing straight with the result relies on Range leaving out its upper bound.
    if (!characterSprites.empty()) sprite = characterSprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(characterSprites.size())))];
    std::vector<engine::LineColorKey> gradient;
    if (!trailColorGradients.empty())
        gradient = trailColorGradients[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(trailColorGradients.size())))];
    // Initialize comes first: it moves the character to the first point and looks up the game
    // handler, and SetCharacterVisuals needs both to play the start effect in the right place.
    controller->Initialize(points, lineRenderer);
    controller->SetCharacterVisuals(sprite, gradient);
    onCharacterSpawnEvent.Invoke();
}

void AnimatedPathTracingHandler::SpawnCharacter(const std::vector<engine::Vec3>& points, engine::LineRenderer* lineRenderer) {
    if (tracingObjects.empty()) return;
    const auto& name = tracingObjects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tracingObjects.size())))];
    auto* root = engine::Instantiate(name, characterParent.get());
    auto* controller = root ? root->GetComponentInChildren<AnimatedTracingCharacterController>() : nullptr;
    if (!controller) {
        engine::Log::Warning("AnimatedPathTracingHandler: no runner in template '" + name + "'");
        if (root) engine::Destroy(root);
        return;
    }
    // The start effect plays at the controller's position, so the character must already have been
    // moved to the line's start.
    controller->Initialize(points, lineRenderer);
    PlayOnStartParticleEffect(controller->transform());
    onCharacterSpawnEvent.Invoke();
}

} // namespace RyxBase::GameTemplates::PathTracingGame::Scripts
