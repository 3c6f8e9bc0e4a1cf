/*
 * Moves the bugs and decides what a tap does to each kind. BugBase::Start picks a heading into the
 * view, and Update then calls Step unless the bug is frozen; Step looks ahead, moves, turns the
 * sprite and checks the bounds. The other kinds override Step, CheckBounds or OnTapped to chase a
 * cake, cross the screen, chain explosions or take several hits. Scores, removals and splats go
 * through the two manager instances. An explosion drives the other bugs through the same OnTapped
 * a finger would, except for zombies.
 */
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/Bugs.h"

#include <cmath>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/BugSplatGameManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kDegToRad = 3.14159265f / 180.f;

// Walks up the parents, so a collider on a child object still counts as part of the bug.
bool IsSelfOrBelow(const engine::Transform* t, const engine::Transform* self) {
    for (; t; t = t->parent())
        if (t == self) return true;
    return false;
}
} // namespace

engine::Vec2 BugBase::ViewSize() {
    if (auto* cam = engine::Camera::main()) {
        float h = 2 * cam->orthographicSize;
        return {h * cam->aspect(), h};
    }
    return {ScreenBoundsManager::GetScreenWidth(), ScreenBoundsManager::GetScreenHeight()};
}

void BugBase::Start() {
    // The script sets positions itself, so the body is made kinematic to keep forces and gravity
    // from moving it as well.
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) {
        engine::Vec3 s = transform()->localScale();
        // The collider radius is in local units; the larger axis scale turns it into a size that
        // covers the bug in both directions.
        objectRadius = circle->radius() * std::max(std::abs(s.x), std::abs(s.y));
    }
    engine::Vec2 view = ViewSize();
    float p = objectRadius + 0.5f;
    // The view shrunk by p on every side, centred on the origin. A 10 by 18 view with p = 1 gives
    // x from -4 to 4 and y from -8 to 8.
    playArea = {p - view.x / 2, p - view.y / 2, view.x - 2 * p, view.y - 2 * p};
    // Aiming at a random point inside the area brings a bug that starts beyond an edge into view.
    // If it already stands on that point the heading stays zero rather than dividing by zero.
    engine::Vec2 target{engine::Random::Range(playArea.x, playArea.xMax()), engine::Random::Range(playArea.y, playArea.yMax())};
    engine::Vec3 pos = transform()->position();
    engine::Vec2 d = target - engine::Vec2{pos.x, pos.y};
    moveDirection = d.Length() < 0.00001f ? engine::Vec2{} : d / d.Length();
}

void BugBase::Update() {
    if (isFrozen) return;
    Step();
}

void BugBase::Step() {
    engine::Vec3 pos = transform()->position();
    if (moveDirection.SqrLength() > 0 && collisionMask != 0) {
        // The first collider of another object ahead turns the bug away; its own body does not count.
        // RaycastAll's hits, into a list every bug shares and keeps: a frame's look ahead allocates nothing.
        static engine::ScratchList<engine::RaycastHit2D> ahead;
        engine::ScratchList<engine::RaycastHit2D>::Use hits(ahead);
        engine::ContactFilter2D filter;
        filter.useTriggers = engine::Physics2D::queriesHitTriggers();
        filter.SetLayerMask(collisionMask);
        engine::Physics2D::Raycast({pos.x, pos.y}, moveDirection, filter, hits.list(), raycastDistance);
        for (const auto& hit : hits.list()) {
            if (!hit.collider || IsSelfOrBelow(hit.collider->transform(), transform())) continue;
            engine::Vec2 n = hit.normal;
            // Mirrors the heading about the surface normal: moving (1, 0) into a normal of (-1, 0)
            // gives a dot product of -1 and a new heading of (-1, 0).
            engine::Vec2 r = moveDirection - n * (2 * (moveDirection.x * n.x + moveDirection.y * n.y));
            // A random turn of up to 10 degrees either way keeps bugs from bouncing back and forth
            // along the same line.
            float a = engine::Random::Range(-10.f, 10.f) * kDegToRad;
            engine::Vec2 turned{r.x * std::cos(a) - r.y * std::sin(a), r.x * std::sin(a) + r.y * std::cos(a)};
            moveDirection = turned.Normalized();
            break;
        }
    }
    float step = moveSpeed * engine::Time::deltaTime();
    transform()->SetPosition(pos + engine::Vec3{moveDirection.x * step, moveDirection.y * step, 0});
    FaceDirection();
    CheckBounds();
}

void BugBase::FaceDirection() {
    if (moveDirection.SqrLength() < 1e-8f) return;
    // Zero rotation stands for a bug heading up: a heading of (0, 1) is 90 degrees and becomes 0,
    // while (1, 0) becomes -90.
    float deg = std::atan2(moveDirection.y, moveDirection.x) / kDegToRad - 90.f;
    transform()->SetEulerAngles({0, 0, deg});
}

void BugBase::CheckBounds() {
    engine::Vec3 pos = transform()->position();
    // The bounds take hold only once the bug has been inside. Applied earlier, they would snap a
    // bug arriving from beyond the edge straight to the border and reverse it.
    if (!isInsideScreen) {
        if (pos.x >= playArea.x && pos.x < playArea.xMax() && pos.y >= playArea.y && pos.y < playArea.yMax()) isInsideScreen = true;
        return;
    }
    bool turned = false;
    if (pos.x < playArea.x || pos.x > playArea.xMax()) {
        moveDirection.x = -moveDirection.x;
        turned = true;
    }
    if (pos.y < playArea.y || pos.y > playArea.yMax()) {
        moveDirection.y = -moveDirection.y;
        turned = true;
    }
    // Without the clamp a bug still outside on the next frame would have its heading reversed
    // again and could get stuck on the edge.
    if (turned)
        transform()->SetPosition({engine::mathf::Clamp(pos.x, playArea.x, playArea.xMax()),
                                  engine::mathf::Clamp(pos.y, playArea.y, playArea.yMax()), 0});
}

void BugBase::SetFreeze(bool state) {
    isFrozen = state;
    // Unfreezing sets plain white, so a tint the sprite had before the freeze is not restored.
    if (auto* r = GetComponent<engine::SpriteRenderer>())
        r->color = state ? engine::Color{0.5f, 0.8f, 1, 1} : engine::Color{1, 1, 1, 1};
}

void BugBase::TriggerSplat() {
    if (auto* splats = SplatManager::Instance()) splats->SpawnSplat(transform()->position(), splatColor, 2);
}

// --- NormalBug ---

void NormalBug::OnTapped() {
    // The object outlives its squashing by 0.01 seconds, during which a second tap or an explosion
    // must not score it again.
    if (isDead) return;
    isDead = true;
    engine::Log::Info(gameObject()->name + " is dead");
    ShowDeathState();
    auto* manager = BugSplatGameManager::Instance();
    if (manager) {
        manager->RemoveBugFromList(gameObject());
        // The upper bound is exclusive, so a treasure bug pays 100 to 500 points and an ordinary
        // one pays 1.
        manager->AddScore(isTreasureBug ? engine::Random::Range(100, 501) : 1);
        if (!smashSounds.empty())
            if (auto* audio = manager->GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>())
                audio->PlaySound(smashSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(smashSounds.size())))]);
    }
    TriggerSplat();
    if (auto* tap = GetComponent<RyxBase::GameUtils::Scripts::Tappable>()) {
        tap->isTappable = false;
        tap->SetEnabled(false);
    }
    engine::Destroy(gameObject(), 0.01f);
}

void NormalBug::ShowDeathState() {
    // Freezing keeps Update from calling Step, so the body stays where it was hit. The tint goes
    // to the renderer on this object, whereas the death sprite goes to the one on the first child.
    SetFreeze(true);
    engine::Log::Info("ShowDeathState");
    if (!deathSprite || transform()->childCount() == 0) return;
    auto* r = transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!r) return;
    r->sprite = deathSprite;
    engine::Ref<engine::SpriteRenderer> ref(r);
    engine::DoFade([ref] { return ref ? ref->color.a : 0.f; },
                   [ref](float a) {
                       if (ref) ref->color.a = a;
                   },
                   0.f, 0.01f)
        .SetEase(engine::Ease::InExpo)
        .SetTarget(r);
}

// --- AntBug ---

void AntBug::OnTapped() {
    StopAllCoroutines();
    NormalBug::OnTapped();
}

void AntBug::Step() {
    if (isDead) return;
    engine::Transform* cake = _cakeTarget.get();
    if (!cake) {
        // Nothing gives ants a cake here: without one an ant walks in and about like any bug,
        // rather than standing beyond the edge holding a spawn slot.
        BugBase::Step();
        return;
    }
    // The aim is taken afresh each frame, so the ant follows a cake that moves. This path skips
    // both the look ahead and the bounds check, and sets moveDirection only so that FaceDirection
    // can turn the sprite.
    engine::Vec3 d = cake->position() - transform()->position();
    engine::Vec3 dir = d.Normalized();
    moveDirection = {dir.x, dir.y};
    transform()->SetPosition(transform()->position() + dir * (moveSpeed * engine::Time::deltaTime()));
    FaceDirection();
}

// --- ExplosiveBug ---

void ExplosiveBug::OnTapped() {
    // Marked first: another explosive bug going off in the chain below must not set this one off again.
    if (hasExploded) return;
    hasExploded = true;
    TriggerSplat();
    if (auto* shake = GetComponent<engine::CameraShakeImpulseSource>()) shake->GenerateImpulse();
    auto* manager = BugSplatGameManager::Instance();
    if (!manager) {
        engine::Destroy(gameObject());
        return;
    }
    if (auto* audio = manager->GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>(); audio && explosionSound)
        audio->PlaySound(explosionSound);
    // The taps below run other bugs' code, which could end this bug too; the reference lets the
    // loop notice and stop before touching its members again.
    engine::Ref<ExplosiveBug> self(this);
    // Walks a snapshot, so babies released by a mothership during this walk are not hit by it. A
    // mothership loses just one health per blast, as from a tap.
    for (engine::GameObject* other : manager->GetActiveBugs()) {
        engine::Ref<engine::GameObject> alive(other);
        // Bugs removed by a nested explosion stay in the snapshot while they wait to be destroyed,
        // so they are skipped here.
        if (!alive || other == gameObject() || other->IsDestroyPending()) continue;
        // Zombies are tested first because they are BugBase too, and their OnTapped would end the
        // game instead of killing them.
        if (auto* zombie = other->GetComponent<ZombieBug>()) zombie->DieByExplosion();
        else if (auto* bug = other->GetComponent<BugBase>()) bug->OnTapped();
        if (!self) return;
    }
    if (auto* m = BugSplatGameManager::Instance()) m->RemoveBug(gameObject());
}

// --- ZombieBug ---

void ZombieBug::Start() {
    // The base sets up the body, radius and play area; the random heading it picks is replaced
    // below.
    BugBase::Start();
    engine::Vec2 view = ViewSize();
    _exitThresholdX = view.x / 2 + 2;
    _exitThresholdY = view.y / 2 + 2;
    engine::Vec3 pos = transform()->position();
    // The exit lies opposite the start, so the path runs through the centre: from (6, 2) the
    // target is (-12, -4) and the heading is about (-0.95, -0.32).
    _targetExitPoint = {-2 * pos.x, -2 * pos.y};
    engine::Vec2 d = _targetExitPoint - engine::Vec2{pos.x, pos.y};
    moveDirection = d.Length() < 0.00001f ? engine::Vec2{} : d / d.Length();
    _hasTarget = true;
}

void ZombieBug::OnTapped() {
    if (auto* manager = BugSplatGameManager::Instance()) manager->TriggerGameOver();
}

// Replaces the bouncing of the base class: a zombie leaves the view and is removed more than 2
// units past an edge, without scoring. The manager's default spawnPadding of 2 places it right on
// that limit, so a noticeably larger padding would remove it on arrival.
void ZombieBug::CheckBounds() {
    if (!_hasTarget) return;
    engine::Vec3 pos = transform()->position();
    if (std::abs(pos.x) > _exitThresholdX || std::abs(pos.y) > _exitThresholdY)
        if (auto* manager = BugSplatGameManager::Instance()) manager->RemoveBug(gameObject());
}

// The harmless way to get rid of a zombie: it pays 1 point and the round goes on.
void ZombieBug::DieByExplosion() {
    auto* manager = BugSplatGameManager::Instance();
    if (manager) manager->AddScore(1);
    TriggerSplat();
    if (manager) manager->RemoveBug(gameObject());
    else engine::Destroy(gameObject());
}

// --- MothershipBug ---

void MothershipBug::Start() {
    BugBase::Start();
    // The upper bound is exclusive, so it takes 5 to 7 taps to burst.
    health = engine::Random::Range(5, 8);
}

void MothershipBug::OnTapped() {
    if (health <= 0) return; // already bursting this frame
    --health;
    engine::Transform* t = transform();
    engine::Vec3 scale = t->localScale();
    engine::Tweens::Kill(t);
    engine::Sequence::Create()
        .Append(engine::DoScale(t, scale * 0.9f, 0.05f).SetEase(engine::Ease::InQuad))
        .Append(engine::DoScale(t, scale, 0.1f).SetEase(engine::Ease::OutBack))
        .SetTarget(t);
    if (health > 0) return;
    if (auto* splats = SplatManager::Instance()) splats->SpawnSplat(t->position(), splatColor, 2);
    auto* manager = BugSplatGameManager::Instance();
    // The babies stay under the game's object, so they leave with the game.
    engine::Transform* parent = manager ? manager->transform() : t->parent();
    if (!normalBugTemplate.empty())
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* baby = engine::Instantiate(normalBugTemplate, parent);
            if (!baby) break;
            baby->transform()->SetPosition(t->position());
            baby->transform()->SetRotation(engine::Quat::Identity());
            // Registered babies count towards the spawn cap and are cleared at game over. Five at
            // once may exceed the cap, and Update then adds no bugs until the count falls below
            // it.
            if (manager) manager->RegisterManualSpawn(baby);
        }
    if (manager) {
        manager->AddScore(scoreValue);
        // Comes last, because the splat and the babies take their position from this bug.
        manager->RemoveBug(gameObject());
    } else {
        engine::Destroy(gameObject());
    }
}
