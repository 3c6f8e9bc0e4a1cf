/*
 * Runs the roaming world: StartGame measures the screen, sets the tilt steering going and starts a
 * routine that keeps placing weighted random objects around the character. Those objects find the
 * handler through its singleton and pass touches back to it, which play effects, raise events or
 * change the character's look. The background and the out-of-view removal work on their own, from
 * a followed transform and the main camera. Spawning depends on the measured edges, so these must
 * be set before the first object appears.
 */
#include "RyxBase/GameTemplates/RoamWithGyroscope/Scripts/WanderGameHandler.h"

#include <cmath>

#include "RyxBase/GameUtils/Scripts/Basic/GyroInputHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenAnimation.h"

namespace RyxBase::GameTemplates::RoamWithGyroscope::Scripts {

using RyxBase::GameUtils::Scripts::Basic::GyroInputHandler;

// ---- The roaming game ----

void WanderGameHandler::Start() { camera = engine::Camera::main(); }

// Reads the world positions of two opposite screen corners as they are now. They later serve as
// offsets from the character, which fits a camera centred on the origin at this moment: a view 10
// units high then gives -5 and 5. Without a camera the old values stay.
void WanderGameHandler::GetScreenBoundaries() {
    engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
    if (!cam) return;
    engine::Vec3 low = cam->ScreenToWorldPoint({0, 0, 0});
    engine::Vec3 high = cam->ScreenToWorldPoint({float(engine::Screen::width()), float(engine::Screen::height()), 0});
    _screenLeft = low.x;
    _screenBottom = low.y;
    _screenRight = high.x;
    _screenTop = high.y;
}

void WanderGameHandler::InitializeGame() {
    GetScreenBoundaries();
    if (auto* c = characterTemplate.get())
        if (auto* gyro = c->GetComponent<GyroInputHandler>()) {
            // The flag is raised before the routine starts, and the routine runs on the gyro
            // component itself, not on this handler.
            gyro->toMove = true;
            gyro->StartCoroutine(gyro->MoveTheObject());
        }
}

std::vector<float> WanderGameHandler::CumulativeWeights(const std::vector<WanderSpawnable>& spawnables) {
    float total = 0;
    for (const auto& s : spawnables) total += s.spawnWeight;
    std::vector<float> out;
    float running = 0;
    for (const auto& s : spawnables) {
        // Weights 1, 1 and 2 give 0.25, 0.5 and 1. When the weights add up to nothing, each entry
        // gets an equal share instead of a division by zero.
        running += total > 0 ? s.spawnWeight / total : 1.f / float(spawnables.size());
        out.push_back(running);
    }
    return out;
}

int WanderGameHandler::SpawnIndexFor(const std::vector<float>& cumulative, float r) {
    if (cumulative.empty()) return 0;
    // With entries 0.25, 0.5 and 1, an r of 0.1 gives index 0 and an r of 0.5 gives 2, as the
    // comparison is strict. The last entry is not compared, so a sum rounded to just under 1 still
    // yields a valid index. An empty list gives 0, which callers must not use as an index.
    for (size_t i = 0; i + 1 < cumulative.size(); ++i)
        if (cumulative[i] > r) return static_cast<int>(i);
    return static_cast<int>(cumulative.size()) - 1;
}

int WanderGameHandler::GetTheSpawnIndex(const std::vector<float>& cumulative) const {
    return SpawnIndexFor(cumulative, engine::Random::Range(0.f, 1.f));
}

// Picks one of four sides with equal chance and returns its midpoint, level with the character on
// the other axis. A character at (3, 2) with _screenTop at 5 gives (3, 7).
engine::Vec3 WanderGameHandler::SpawnInteractableAtScreenEdge() const {
    const engine::Vec3 at = characterTemplate ? characterTemplate->transform()->position() : engine::Vec3{};
    switch (engine::Random::Range(0, 4)) {
    case 0: return at + engine::Vec3{0, _screenTop, 0};
    case 1: return at + engine::Vec3{0, _screenBottom, 0};
    case 2: return at + engine::Vec3{_screenLeft, 0, 0};
    default: return at + engine::Vec3{_screenRight, 0, 0};
    }
}

bool WanderGameHandler::CheckForOverlap(engine::Transform* t) const {
    if (!t) return false;
    // The object's own collider would lie within the circle too, so it is told apart by its game
    // object.
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(t->position().xy(), 2.f))
        if (c->gameObject() != t->gameObject()) return true;
    return false;
}

void WanderGameHandler::OnImpactParticle(engine::ParticleSystem* particle, engine::Transform* at) {
    if (!particle || !at) return;
    particle->transform()->SetPosition(at->position());
    particle->Play();
}

void WanderGameHandler::OnHitPositive(engine::Transform* at) { OnImpactParticle(positiveEffect.get(), at); }
void WanderGameHandler::OnHitNegative(engine::Transform* at) { OnImpactParticle(negativeEffect.get(), at); }

void WanderGameHandler::ChangeCharacterSprite() {
    if (characterSprites.empty() || !characterTemplate) return;
    if (auto* r = characterTemplate->GetComponentInChildren<engine::SpriteRenderer>())
        r->sprite = characterSprites[size_t(engine::Random::Range(0, static_cast<int>(characterSprites.size())))];
}

void SpaceWanderGameHandler::OnImpactWithObstacle() {
    if (!characterTemplate) return;
    if (auto* anim = characterTemplate->GetComponentInChildren<engine::TweenAnimation>()) anim->Restart();
    ChangeCharacterSprite();
}

void SpaceWanderGameHandler::StartGame() {
    if (_started) return; // one steering routine and one spawner, however often it is bound
    _started = true;
    // Measuring comes before spawning: with the edges still at 0, objects would be placed on the
    // character itself.
    InitializeGame();
    StartCoroutine(ObstacleRoutine());
}

void SpaceWanderGameHandler::ChangeTrailColor() {
    if (trailColorGradients.empty() || !characterTemplate) return;
    auto* trail = characterTemplate->GetComponent<engine::TrailRenderer>();
    if (!trail) return;
    const engine::Gradient& g = trailColorGradients[size_t(engine::Random::Range(0, static_cast<int>(trailColorGradients.size())))];
    // The old keys are dropped first, as the new ones are appended.
    trail->colorKeys.clear();
    for (const auto& k : g.colorKeys) trail->colorKeys.push_back({k.time, k.color});
}

engine::Routine SpaceWanderGameHandler::ObstacleRoutine() {
    if (interactableTemplates.empty()) co_return;
    // Computed once, so weights or entries changed after the start are not taken into account by
    // the running routine.
    const std::vector<float> cumulative = SetWeighValues();
    for (;;) {
        // Without faces to give, objects come without one.
        const int face = expressionGraphics.empty() ? -1 : engine::Random::Range(0, static_cast<int>(expressionGraphics.size()));
        const int pick = GetTheSpawnIndex(cumulative);
        if (engine::GameObject* go = engine::Instantiate(interactableTemplates[size_t(pick)].spawnableObject, transform())) {
            // The object must be in place before the overlap check, which looks around its
            // position. A crowded spot costs this turn: the object is dropped and the next try
            // comes after the usual interval.
            go->transform()->SetPosition(SpawnInteractableAtScreenEdge());
            if (CheckForOverlap(go->transform())) {
                engine::Destroy(go);
            } else {
                if (auto* w = go->GetComponent<Wanderer_Interactable>(); w && face >= 0) w->SetInteractableGraphics(expressionGraphics[size_t(face)]);
                // Switched on only once it has its place and its face.
                go->SetActive(true);
            }
        }
        // The wait stands outside the branches, so a failed instantiation pauses too; otherwise
        // the loop would spin without ever giving way.
        co_await engine::WaitForSeconds(spawnInterval);
    }
}

// ---- The world's objects ----

void Wanderer_Interactable::Start() { _spaceWanderGameHandler = WanderGameHandler::Instance(); }

// Looks the handler up again whenever the reference is empty, so a touch also works before Start
// has run or when the handler appeared later.
WanderGameHandler* Wanderer_Interactable::Handler() {
    if (!_spaceWanderGameHandler) _spaceWanderGameHandler = WanderGameHandler::Instance();
    return _spaceWanderGameHandler.get();
}

void Wanderer_Interactable::Update() {
    if (!toRotate) return;
    engine::Vec3 e = transform()->localEulerAngles();
    // The speed is in degrees per second: at 30 a full turn takes 12 seconds, whatever the frame
    // rate.
    transform()->SetLocalEulerAngles({e.x, e.y, e.z + rotationSpeed * engine::Time::deltaTime()});
}

void Wanderer_Interactable::ShowImpactReaction() {
    if (auto* h = Handler()) h->OnImpactWithObstacle();
}

void Wanderer_Interactable::ShowPositiveImpact(engine::Transform* at) {
    auto* h = Handler();
    if (!h) return;
    // The effect is started before listeners are told; without a handler neither happens.
    h->OnHitPositive(at);
    h->OnPostiveHitEvent.Invoke();
}

void Wanderer_Interactable::ShowNegativeImpact(engine::Transform* at) {
    auto* h = Handler();
    if (!h) return;
    h->OnHitNegative(at);
    h->OnNegativeHitEvent.Invoke();
}

void Wanderer_Interactable::SetInteractableGraphics(const WanderGameHandler::SpritePtr& sprite) {
    if (childGraphic) childGraphic->sprite = sprite;
}

// A speed of 0 would divide by nothing: the background then follows without scrolling.
void BackgroundParallaxEffect::LateUpdate() {
    if (!followTransform) return;
    engine::Vec3 p = transform()->position(), f = followTransform->position();
    // The background keeps its own z, so its depth order holds while it follows.
    transform()->SetPosition({f.x, f.y, p.z});
    if (parallaxSpeed == 0) return;
    auto* r = GetComponent<engine::Renderer>();
    if (!r) return;
    engine::Vec3 s = transform()->localScale();
    if (s.x == 0 || s.y == 0) return;
    // Dividing by the scale turns world travel into widths of the quad, and a larger parallaxSpeed
    // scrolls more slowly. A target at x = 16 with scale 4 and speed 8 gives an offset of 0.5.
    r->materialInstance().SetTextureOffset("_MainTex", {f.x / s.x / parallaxSpeed, f.y / s.y / parallaxSpeed});
}

void DestroyOutOfScreenObject::Start() { StartCoroutine(CheckRoutine()); }

engine::Routine DestroyOutOfScreenObject::CheckRoutine() {
    for (;;) {
        // Waiting first gives a new object at least one interval to come into view, which matters
        // for those placed right at the edge.
        co_await engine::WaitForSeconds(checkInterval);
        engine::Camera* cam = engine::Camera::main();
        if (!cam) continue;
        engine::Vec3 v = cam->WorldToViewportPoint(transform()->position());
        // Viewport coordinates run from 0 to 1 across the view. Only the object's position is
        // tested, not its size, so a large one may go while part of it still shows.
        if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) {
            engine::Destroy(gameObject());
            co_return;
        }
    }
}

} // namespace RyxBase::GameTemplates::RoamWithGyroscope::Scripts
