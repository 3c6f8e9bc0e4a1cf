/*
 * Runs three power-ups against the bugs: a freeze, a rain of asteroids and a pair of swatters. A
 * button counts up its charge and, when clicked, asks the manager to start the matching effect; it
 * goes back to charging only when the manager reports a start. Each effect is a coroutine of the
 * manager that spreads its steps over game time, while asteroids and swatters are instantiated
 * from templates and moved by tweens. Swatters and meteors act on a bug through OnTapped, so it
 * reacts as it would to a player's tap.
 */
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/PowerUps.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/BugSplatGameManager.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/Bugs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

using _1_BugSmash::Games::SimpleBugSmash::Scripts::PowerUpManager;

namespace {
// Half the view's height and its aspect ratio, the view taken as centred on the origin.
void ViewMeasures(float& h, float& a) {
    // Used when there is no main camera: 5.76 high at 16 to 9 gives a half width of 10.24.
    h = 5.76f;
    a = 16.f / 9.f;
    if (auto* cam = engine::Camera::main()) {
        h = cam->orthographicSize;
        a = cam->aspect();
    }
}

// The getter and setter go through a Ref, so a tween step that comes after the renderer is gone
// reads 0 and writes nothing.
engine::Tween FadeSprite(engine::SpriteRenderer* r, float to, float duration) {
    engine::Ref<engine::SpriteRenderer> ref(r);
    return engine::DoFade([ref] { return ref ? ref->color.a : 0.f; },
                          [ref](float v) {
                              if (ref) ref->color.a = v;
                          },
                          to, duration)
        .SetTarget(r);
}
} // namespace

// --- PowerUpButton ---

void PowerUpButton::Start() {
    if (auto* overlay = cooldownOverlay.get()) overlay->SetFillAmount(1);
    StartCooldown();
}

void PowerUpButton::StartCooldown() {
    _timer = 0;
    _isCooldown = true;
    if (auto* b = actionButton.get()) b->SetInteractable(false);
}

void PowerUpButton::Update() {
    if (!_isCooldown) return;
    _timer += engine::Time::deltaTime();
    auto* overlay = cooldownOverlay.get();
    // The fill is the elapsed share of the cooldown, capped at 1: with cooldownTime 10, a timer of
    // 2.5 fills a quarter, and a last frame that overshoots to 10.02 still gives 1.
    if (overlay) overlay->SetFillAmount(std::min(1.f, _timer / cooldownTime));
    if (_timer >= cooldownTime) {
        _isCooldown = false;
        if (overlay) overlay->SetFillAmount(1);
        if (auto* b = actionButton.get()) b->SetInteractable(true);
    }
}

void PowerUpButton::OnButtonClick() {
    // Checked here as well because the method is public, so a call need not come through the
    // disabled button.
    if (_isCooldown) return;
    auto* manager = PowerUpManager::Instance();
    if (!manager) return;
    bool started = false;
    switch (type) {
    case PowerUpType::Swatter: started = manager->ActivateFlySwatter(); break;
    case PowerUpType::Meteor: started = manager->ActivateMeteorShower(); break;
    case PowerUpType::Ice: started = manager->ActivateIce(); break;
    }
    // A refused start, such as ice while ice is still running, costs no charge and leaves the
    // button ready.
    if (started) StartCooldown();
}

// --- Asteroid ---

void Asteroid::Awake() { impulse_ = engine::Ref<engine::CameraShakeImpulseSource>(GetComponent<engine::CameraShakeImpulseSource>()); }

// Puts the rock at startPos and lets a tween carry it to landPos; flame, shake and removal all
// hang on the end of that tween. Striking the bugs is not done here: MeteorRoutine waits for the
// same duration and then taps them.
void Asteroid::Initialize(engine::Vec2 startPos, engine::Vec2 landPos, float duration) {
    engine::Transform* t = transform();
    t->SetPosition({startPos.x, startPos.y, 0});
    if (auto* fire = fireEffect.get()) fire->SetActive(false);
    engine::Ref<Asteroid> self(this);
    // InQuad starts slowly and speeds up, like a fall: at half the time the rock has covered a
    // quarter of its path.
    engine::DoMove(t, {landPos.x, landPos.y, 0}, duration)
        .SetEase(engine::Ease::InQuad)
        .SetTarget(t)
        .OnComplete([self] {
            if (!self) return;
            if (auto* g = self->asteroidGraphic.get()) g->SetActive(false);
            if (auto* fire = self->fireEffect.get()) {
                fire->SetActive(true);
                engine::DoScale(fire->transform(), 1.5f, 0.2f).SetEase(engine::Ease::OutBack).SetTarget(fire->transform());
            }
            if (auto* shake = self->impulse_.get()) shake->GenerateImpulse();
            // The delay leaves the flame, which takes 0.2 seconds to grow, some time to burn after
            // the rock's graphic is hidden.
            engine::Destroy(self->gameObject(), 1.5f);
        });
}

// --- FlySwatter ---

void FlySwatter::Awake() {
    box_ = engine::Ref<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    float h, a;
    ViewMeasures(h, a);
    float ex = 0, ey = 0;
    if (auto* box = box_.get()) {
        engine::Vec3 s = transform()->localScale();
        ex = box->size().x * s.x / 2;
        ey = box->size().y * s.y / 2;
    }
    // The range for the swatter's centre: the view shrunk by half the box on each side. With h 5,
    // aspect 1.6 and a 2 by 2 box at scale 1, ex and ey are 1, so the rectangle starts at (-7, -4)
    // and measures 14 by 8.
    screenBounds = {ex - h * a, ey - h, 2 * (h * a - ex), 2 * (h - ey)};
}

void FlySwatter::StartSlappingSession(engine::Vec2 initialPos, float duration, engine::Vec2 moveDirection) {
    StartCoroutine(Session(initialPos, duration, moveDirection));
}

// The whole life of one swatter: it rises from below, slaps until the duration is used up, drops
// away and destroys itself. Only slaps count towards the duration and the last one runs to its
// end, so the swatter stays somewhat longer than asked.
engine::Routine FlySwatter::Session(engine::Vec2 initialPos, float duration, engine::Vec2 moveDirection) {
    engine::Transform* t = transform();
    t->SetPosition({initialPos.x, initialPos.y - 10, 0});
    t->SetLocalScale({1, 1, 1});
    engine::DoMove(t, {initialPos.x, initialPos.y, 0}, 0.4f).SetEase(engine::Ease::OutBack).SetTarget(t);
    co_await engine::WaitForSeconds(0.4f);
    float elapsed = 0;
    while (elapsed < duration) {
        float slapTime = engine::Random::Range(0.2f, 0.3f);
        float push = engine::Random::Range(1.5f, 2.5f);
        float angle = engine::Random::Range(-15.f, 15.f);
        engine::Vec3 p = t->position();
        // At an edge the clamp holds that axis still while the other goes on moving, so the
        // swatter slides along the border instead of leaving the view.
        engine::Vec3 target{engine::mathf::Clamp(p.x + moveDirection.x * push, screenBounds.x, screenBounds.xMax()),
                            engine::mathf::Clamp(p.y + moveDirection.y * push, screenBounds.y, screenBounds.yMax()), 0};
        engine::Ref<FlySwatter> self(this);
        // Half of slapTime goes to the move, growth and tilt together, 0.3 of it to the squash,
        // then Hit runs and 0.1 seconds bring the scale back. For slapTime 0.2 that is 0.1 + 0.06
        // + 0.1 = 0.26 seconds, less than the 0.35 waited below, so one slap is over before the
        // next begins.
        engine::Sequence::Create()
            .Append(engine::DoMove(t, target, slapTime * 0.5f).SetEase(engine::Ease::OutQuad))
            .Join(engine::DoScale(t, 1.5f, slapTime * 0.5f))
            .Join(engine::DoRotate(t, {0, 0, angle}, slapTime * 0.5f))
            .Append(engine::DoScale(t, engine::Vec3{1.4f, 0.8f, 1}, slapTime * 0.3f).SetEase(engine::Ease::InExpo))
            .AppendCallback([self] {
                if (self) self->Hit();
            })
            .Append(engine::DoScale(t, 1.f, 0.1f).SetEase(engine::Ease::OutBack))
            .SetTarget(t);
        co_await engine::WaitForSeconds(slapTime + 0.15f);
        elapsed += slapTime + 0.15f;
    }
    // Ends tweens still running on this transform, so that none of them competes with the drop.
    engine::Tweens::Kill(t);
    engine::DoMoveY(t, t->position().y - 15, 0.5f).SetTarget(t);
    co_await engine::WaitForSeconds(0.5f);
    engine::Destroy(gameObject());
}

void FlySwatter::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Bug")) return;
    engine::GameObject* go = other->gameObject();
    // An object already listed is not added again, or a single slap would tap it twice.
    for (const auto& b : bugsInside)
        if (b.get() == go) return;
    bugsInside.emplace_back(go);
}

void FlySwatter::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    // Entries whose object has been destroyed go out as well, so dead bugs do not pile up in the
    // list.
    std::erase_if(bugsInside, [go](const engine::Ref<engine::GameObject>& b) { return !b || b.Raw() == go; });
}

void FlySwatter::Hit() {
    if (auto* dust = dustEffect.get()) dust->Play();
    if (slapSound)
        if (auto* manager = BugSplatGameManager::Instance())
            if (auto* audio = manager->GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>()) audio->PlaySound(slapSound);
    // A tap can destroy bugs and so change bugsInside, hence the walk over a copy. Each entry is
    // checked again just before its tap, because an earlier tap in the same slap may already have
    // finished it.
    auto snapshot = bugsInside;
    for (const auto& b : snapshot)
        if (auto* go = b.get(); go && !go->IsDestroyPending())
            if (auto* bug = go->GetComponent<BugBase>()) bug->OnTapped();
}

// --- PowerUpManager ---

namespace _1_BugSmash::Games::SimpleBugSmash::Scripts {

void PowerUpManager::Awake() { instance_ = engine::Ref<PowerUpManager>(this); }

void PowerUpManager::OnDestroy() {
    // Clears the shared slot only if it still points here, so an old manager going away does not
    // unhook a newer one.
    if (instance_.Raw() == this) instance_.Reset();
}

bool PowerUpManager::ActivateIce() {
    if (_isFreezing) return false;
    StartCoroutine(IceRoutine());
    return true;
}

bool PowerUpManager::ActivateMeteorShower() {
    if (_isMeteorActive) return false;
    StartCoroutine(MeteorRoutine());
    return true;
}

// Keeps no running flag, so sessions may overlap and the button's charge is what spaces them out.
bool PowerUpManager::ActivateFlySwatter() {
    StartCoroutine(SwatterRoutine());
    return true;
}

engine::Routine PowerUpManager::IceRoutine() {
    _isFreezing = true;
    engine::Log::Info("BugSmash: ice freezes the bugs");
    if (auto* ice = IceBG.get()) {
        ice->SetActive(true);
        if (auto* r = ice->GetComponent<engine::SpriteRenderer>()) {
            r->color = {1, 1, 1, 0};
            FadeSprite(r, 1, 0.5f).SetEase(engine::Ease::OutSine);
            // Delayed so that the fade ends with the freeze: at freezeDuration 5 it begins at 4.5
            // seconds and takes the last half second.
            FadeSprite(r, 0, 0.5f).SetEase(engine::Ease::OutSine).SetDelay(freezeDuration - 0.5f);
        }
    }
    if (freezeSound)
        if (auto* manager = BugSplatGameManager::Instance())
            if (auto* audio = manager->GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>()) audio->PlaySound(freezeSound);
    // Remembers which bugs this routine froze, so that just those are released; the Refs let it
    // pass over bugs destroyed in the meantime.
    std::vector<engine::Ref<BugBase>> frozen;
    if (auto* manager = BugSplatGameManager::Instance())
        for (engine::GameObject* go : manager->GetActiveBugs())
            if (auto* bug = go->GetComponent<BugBase>()) {
                bug->SetFreeze(true);
                frozen.emplace_back(bug);
            }
    co_await engine::WaitForSeconds(freezeDuration);
    for (auto& b : frozen)
        if (b) b->SetFreeze(false);
    if (auto* ice = IceBG.get()) ice->SetActive(false);
    _isFreezing = false;
}

void PowerUpManager::LaunchAsteroid(float h, float a) {
    // Landing points keep one unit away from the view's edges: with h 5 and aspect 1.6, x lies
    // between -7 and 7 and y between -4 and 4.
    float x = engine::Random::Range(1 - h * a, h * a - 1);
    float y = engine::Random::Range(1 - h, h - 1);
    float j = engine::Random::Range(-4.f, 4.f);
    engine::Vec2 land{x, y};
    // Both parts are 18 divided by the square root of 2, so with j at 0 the rock starts 18 units
    // away, up and to the right at 45 degrees. j raises or lowers the start by up to 4, which
    // varies the slope.
    engine::Vec2 start = land + engine::Vec2{12.7279215f, 12.7279215f + j};
    engine::GameObject* go = engine::Instantiate(asteroidTemplate, transform());
    if (!go) return;
    if (auto* asteroid = go->GetComponent<Asteroid>()) asteroid->Initialize(start, land, fallDuration);
}

engine::Routine PowerUpManager::MeteorRoutine() {
    _isMeteorActive = true;
    auto* manager = BugSplatGameManager::Instance();
    if (manager) manager->SetSpawningEnabled(false);
    float h, a;
    ViewMeasures(h, a);
    int n = engine::Random::Range(10, 15);
    engine::Log::Info("count fire" + std::to_string(n));
    if (!asteroidTemplate.empty())
        for (int i = 0; i < n; ++i) LaunchAsteroid(h, a);
    // The rocks share one fallDuration, so a single wait reaches the moment they land. Where they
    // land plays no part in which bugs are struck below.
    co_await engine::WaitForSeconds(fallDuration);
    // Fetched again after the wait, as the manager seen before it may be gone by now.
    if (auto* m = BugSplatGameManager::Instance()) {
        for (engine::GameObject* go : m->GetActiveBugs()) {
            engine::Ref<engine::GameObject> alive(go);
            if (!alive || go->IsDestroyPending()) continue;
            engine::Vec3 p = go->transform()->position();
            if (go->GetComponent<ZombieBug>()) {
                // A ZombieBug matters only while its position is inside the view, where it ends
                // the game and this routine. With h 5 and aspect 1.6, one at x 9 is beyond the
                // half width of 8 and is passed over without a tap.
                if (p.x >= -h * a && p.x <= h * a && p.y >= -h && p.y <= h) {
                    m->TriggerGameOver();
                    co_return;
                }
                continue;
            }
            if (auto* bug = go->GetComponent<BugBase>()) bug->OnTapped();
        }
    }
    co_await engine::WaitForSeconds(2.f);
    if (auto* m = BugSplatGameManager::Instance()) m->SetSpawningEnabled(true);
    _isMeteorActive = false;
}

engine::Routine PowerUpManager::SwatterRoutine() {
    float h, a;
    ViewMeasures(h, a);
    // One start in each upper quarter of the view: with h 5 and aspect 1.6, x1 lies from -6 to -1,
    // x2 from 1 to 6, and both heights from 1 to 3.
    float x1 = engine::Random::Range(2 - h * a, -1.f);
    float y1 = engine::Random::Range(1.f, h - 2);
    float x2 = engine::Random::Range(1.f, h * a - 2);
    float y2 = engine::Random::Range(1.f, h - 2);
    // Makes {d, -d} a vector of length 1, so push in the session is the distance of a slap before
    // clamping. The left swatter heads down and right, the right one down and left.
    const float d = std::sqrt(2.f) / 2;
    if (auto* go = engine::Instantiate(flySwatterTemplate, transform()))
        if (auto* s = go->GetComponent<FlySwatter>()) s->StartSlappingSession({x1, y1}, swatterSessionDuration, {d, -d});
    co_await engine::WaitForSeconds(0.5f);
    if (auto* go = engine::Instantiate(flySwatterTemplate, transform()))
        if (auto* s = go->GetComponent<FlySwatter>()) s->StartSlappingSession({x2, y2}, swatterSessionDuration, {-d, -d});
}

} // namespace _1_BugSmash::Games::SimpleBugSmash::Scripts
