/*
 * Spawns creatures at the screen edges, sets them on splines and gives them new looks as they are
 * tapped, until they pop. Either start method launches the one endless spawner, which hands each
 * creature a sprite, a path and trail colours. The creature counts its own taps but relies on the
 * handler, found through the base class's singleton, for sprites, particles and the tap event. It
 * is destroyed on its last tap or at the end of its spline.
 */
#include "RyxBase/GameTemplates/TappingGame/Scripts/TappingGameHandler.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/path/SplineFollower.h"
#include "engine/path/SplinePath.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace RyxBase::GameTemplates::TappingGame::Scripts {

using DevLog = KidsAppPlugin::Modules::Misc::Log;

// ---- The base ----

void PathFollowGameHandler::Start() { OnFirstFrame(); }

void PathFollowGameHandler::OnFirstFrame() { camera = engine::Camera::main(); }

int PathFollowGameHandler::NextSetIndex(const SpritePtr& sprite) const {
    if (spriteSets.empty()) return 0;
    for (size_t i = 0; i < spriteSets.size(); ++i) {
        const auto& set = spriteSets[i].sprites;
        // Compares pointers, not pictures, so a separate copy of a sprite is not found. With three
        // sets, a sprite from set 1 leads to 2, and one from set 2 to 3 % 3 = 0.
        if (sprite && std::find(set.begin(), set.end(), sprite) != set.end()) return static_cast<int>((i + 1) % spriteSets.size());
    }
    return 0;
}

void PathFollowGameHandler::ChangeTheSprite(engine::SpriteRenderer* r) {
    if (!r || spriteSets.empty()) return;
    const auto& set = spriteSets[size_t(NextSetIndex(r->sprite))].sprites;
    // With a single set the next set is the same one, so the draw may return the sprite already
    // shown. An empty set leaves the sprite unchanged.
    if (!set.empty()) r->sprite = set[size_t(engine::Random::Range(0, static_cast<int>(set.size())))];
}

SpritePtr PathFollowGameHandler::AssignRandomSprite() {
    if (spriteSets.empty()) return nullptr;
    // Draws the set first and then the sprite, so small sets weigh more: with sets of one and four
    // sprites, the lone sprite has a chance of 1/2 and the others 1/8 each.
    const auto& set = spriteSets[size_t(engine::Random::Range(0, static_cast<int>(spriteSets.size())))].sprites;
    return set.empty() ? nullptr : set[size_t(engine::Random::Range(0, static_cast<int>(set.size())))];
}

void PathFollowGameHandler::Tap() { DevLog::Print("Tapped"); }

// ---- The tapping game ----

// One spawner at most: starting again, by either entry, leaves the running one alone.
void TappingGameHandler::StartGame() {
    if (_spawning) return;
    // Nothing clears this flag again, so spawning goes on for as long as the handler runs its
    // coroutines.
    _spawning = true;
    StartCoroutine(SpawnObjectAtRandomEdge());
}

void TappingGameHandler::StopTutorialAndStartGame() {
    // Works once: after the first call the flag is down and further calls do nothing.
    if (!_isTutorialOn) return;
    _isTutorialOn = false;
    StartGame();
}

engine::Routine TappingGameHandler::SpawnObjectAtRandomEdge() {
    for (;;) {
        // Read afresh each round, so a resized or rotated screen is taken into account.
        const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
        engine::Vec3 screen;
        // Top, bottom, left and right are equally likely whatever their length. On a 1920 by 1080
        // screen the last case gives x = 1920 and y between 0 and 1080.
        switch (engine::Random::Range(0, 4)) {
        case 0: screen = {engine::Random::Range(0.f, w), h, 0}; break;
        case 1: screen = {engine::Random::Range(0.f, w), 0, 0}; break;
        case 2: screen = {0, engine::Random::Range(0.f, h), 0}; break;
        default: screen = {w, engine::Random::Range(0.f, h), 0}; break;
        }
        engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
        engine::Vec3 at = cam ? cam->ScreenToWorldPoint(screen) : engine::Vec3{};
        // The conversion can return the camera's own depth, so the point is put back on the plane
        // z = 0.
        at.z = 0;
        if (engine::GameObject* go = engine::Instantiate(spawnableObject, transform())) {
            go->transform()->SetPosition(at);
            go->transform()->SetRotation(engine::Quat::Identity());
            if (auto* creature = go->GetComponent<TappingGamePathFollower>()) {
                SpritePtr look = AssignRandomSprite();
                // Without curves the path is null, and the follower keeps the one it already has.
                engine::SplinePath* path = curves.empty() ? nullptr : curves[size_t(engine::Random::Range(0, static_cast<int>(curves.size())))].get();
                engine::Gradient colours = trailGradients.empty() ? engine::Gradient{}
                                                                  : trailGradients[size_t(engine::Random::Range(0, static_cast<int>(trailGradients.size())))];
                creature->SetUpThePathFollower(look, path, colours);
            }
        }
        // The wait follows the spawn, so the first creature appears at once.
        co_await engine::WaitForSeconds(kSpawnInterval);
    }
}

void TappingGameHandler::Play(engine::ParticleSystem* particle, engine::Transform* at) {
    if (!particle || !at) return;
    // One particle system serves every creature, so it is moved to the spot before each burst.
    particle->transform()->SetPosition(at->position());
    particle->Play();
}

void TappingGameHandler::PlayLightParticle(engine::Transform* at) { Play(lightTapParticle.get(), at); }
void TappingGameHandler::PlayDestroyParticle(engine::Transform* at) { Play(destroyParticle.get(), at); }

// ---- The creatures ----

void PathFollower::SetUpTheFollower(engine::SplinePath* path) {
    if (auto* f = spline.get(); f && path) f->SetPath(path);
}

void TappingGamePathFollower::SetUpThePathFollower(const SpritePtr& sprite, engine::SplinePath* path, const engine::Gradient& colours) {
    SetUpTheFollower(path);
    if (auto* f = spline.get()) f->speed = engine::Random::Range(kMinSpeed, kMaxSpeed);
    if (auto* r = spriteRenderer.get(); r && sprite) r->sprite = sprite;
    if (auto* t = trail.get()) {
        // Cleared even when the gradient is empty, so the template's own colours never mix with
        // the drawn ones.
        t->colorKeys.clear();
        for (const auto& k : colours.colorKeys) t->colorKeys.push_back({k.time, k.color});
        // Drops any trail already laid, which could otherwise streak from where the creature was
        // made to its spawn point.
        t->Clear();
    }
}

void TappingGamePathFollower::Start() {
    // Three or four with equal chance. This replaces a value given through SetMaxTaps before
    // Start.
    _maxTaps = engine::Random::Range(0, 2) == 0 ? 3 : 4;
    _tappingGameHandler = dynamic_cast<TappingGameHandler*>(PathFollowGameHandler::Instance());
    // Each call returns a higher number, starting at 2, so newer creatures are drawn over older
    // ones and their parts do not interleave.
    if (_tappingGameHandler && sortingGroup) sortingGroup->sortingOrder = _tappingGameHandler->GetSortingOrder();
}

void TappingGamePathFollower::OnTap(engine::SpriteRenderer* r) {
    TappingGameHandler* h = _tappingGameHandler.get();
    // Covers a tap that arrives before Start has stored the handler.
    if (!h) h = dynamic_cast<TappingGameHandler*>(PathFollowGameHandler::Instance());
    if (!h) return;
    h->ChangeTheSprite(r);
    h->onTapOnTheFollower.Invoke();
    ++_tapsCount;
    // The look and the event are handled before this test, so they apply to the last tap too. With
    // a limit of 3, taps 1 and 2 play the light burst and tap 3 falls through to the pop.
    if (_tapsCount < _maxTaps) {
        h->PlayLightParticle(r ? r->transform() : transform());
        return;
    }
    h->PlayDestroyParticle(r ? r->transform() : transform());
    engine::Log::Info("TappingGame: a creature popped after " + std::to_string(_tapsCount) + " taps");
    engine::Destroy(gameObject());
}

// Leaving at the end of the path is not a pop: no burst plays and no tap event is raised.
void TappingGamePathFollower::OnReachedEnd() { engine::Destroy(gameObject()); }

} // namespace RyxBase::GameTemplates::TappingGame::Scripts
