/*
 * Throws a firework up from the lower edge, again and again, for the player to burst by swiping.
 * NinjaFireworkHandler goes round in a loop: FirstFrame parks it until the scene is revealed,
 * Reset throws it, and either LateUpdate sees it fall back or a touch starts Burst, both of which
 * lead to Reset again. The rigidbody's type serves as the state, dynamic in flight and static
 * while parked or bursting. NinjaGameHandler supplies start points, colours and sound, and
 * NinjaSwipeHandler moves the finger's trail.
 */
#include "Tinyvale/Games/Fireworks/FireworkNinja/NinjaGameHandler.h"

#include <string>

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "shell/GameScreen/GameLoader.h"

namespace Tinyvale::Fireworks::FireworkNinja {

void NinjaGameHandler::Start() {
    // Keeps throws one unit inside the screen edge. GetRandomPos uses this as its outer limit with
    // 2 as the inner one, so the half width should be at least 3.
    _screenWidth = ScreenBoundsManager::GetScreenHalfWidth() - 1;
    if (auto* loader = GameLoader::Instance()) loader->SetBgColor({0, 0, 0, 1});
}

engine::Vec3 NinjaGameHandler::GetRandomPos() {
    // Picks a side first, then a place on it. With a half width of 9, x falls in -8 to -2 or 2 to
    // 8, which leaves the middle free.
    float x = engine::Random::Range(0, 2) == 1 ? engine::Random::Range(2.f, _screenWidth) : engine::Random::Range(-_screenWidth, -2.f);
    return {x, NinjaFireworkHandler::kResetY, 0};
}

engine::Color NinjaGameHandler::GetRandomFireworkColor() {
    if (_fireworkColors.empty()) return engine::Color::White();
    // Colours come in list order, wrapping to 0 after the last. The trail's first colour is drawn
    // from the same sequence.
    _currentColorIndex = _currentColorIndex + 1 >= static_cast<int>(_fireworkColors.size()) ? 0 : _currentColorIndex + 1;
    return _fireworkColors[static_cast<size_t>(_currentColorIndex)];
}

void NinjaGameHandler::PlayFireworkSound() {
    if (auto* app = PluginManager::Instance()) app->PlaySoundWithVariation(_fireworkAudioClip);
}

void NinjaGameHandler::CountBurst() {
    ++_bursts;
    if (_bursts == 1 || _bursts % 10 == 0) engine::Log::Info("Fireworks ninja: " + std::to_string(_bursts) + " burst");
}

void NinjaFireworkHandler::Awake() {
    SingletonBehaviour::Awake();
    _collider2D = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    _rigidbody2D = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    _collectableParticleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    _collectableParticleColorHandler = engine::Ref<ParticleColorHandler>(GetComponent<ParticleColorHandler>());
}

void NinjaFireworkHandler::Start() { StartCoroutine(FirstFrame()); }

bool NinjaFireworkHandler::flying() const {
    return _rigidbody2D && _rigidbody2D->bodyType() == engine::RigidbodyType2D::Dynamic;
}

// Keeps the firework still, untouchable and invisible until the scene shows, then waits up to two
// more seconds so the first throw doesn't come at a fixed moment.
engine::Routine NinjaFireworkHandler::FirstFrame() {
    if (_collectableParticleSystem) _collectableParticleSystem->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (_fireworkEffect) {
        _fireworkEffect->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        _fireworkEffect->gameObject()->SetActive(false);
    }
    if (_collider2D) _collider2D->SetEnabled(false);
    if (_rigidbody2D) _rigidbody2D->SetBodyType(engine::RigidbodyType2D::Static);
    co_await engine::WaitUntil([] { return GameLoader::IsGameSceneRevealed; });
    co_await engine::WaitForSeconds(engine::Random::Range(0.f, 2.f));
    Reset();
}

// Starts a new flight from either ending of the last one. Without a game handler or a rigidbody it
// returns before changing anything, and no throw follows.
void NinjaFireworkHandler::Reset() {
    auto* game = NinjaGameHandler::Instance();
    if (!game || !_rigidbody2D) return;
    ++_resets;
    _fallArmed = false;
    // Static while it is being moved, so physics doesn't act on it halfway through.
    _rigidbody2D->SetBodyType(engine::RigidbodyType2D::Static);
    engine::Vec3 p = game->GetRandomPos();
    transform()->SetPosition(p);
    // Transform and body are both set, so that they agree on the starting point.
    _rigidbody2D->SetPosition({p.x, p.y});
    _currentColor = game->GetRandomFireworkColor();
    if (_collectableParticleColorHandler) _collectableParticleColorHandler->SetColor(_currentColor);
    if (_collectableParticleSystem) _collectableParticleSystem->Play();
    if (_fireworkEffect) _fireworkEffect->gameObject()->SetActive(false);
    if (_collider2D) _collider2D->SetEnabled(true);
    // Must come before the velocity and impulse below, because a static body doesn't respond to
    // them.
    _rigidbody2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // A fresh throw: nothing of the last flight's speed is kept.
    _rigidbody2D->SetVelocity({0, 0});
    _rigidbody2D->SetAngularVelocity(0);
    // Throws toward the middle: from x = -6 the sideways push is 2.5 to 5, from x = 6 it is the
    // same to the left.
    float x = p.x < 0 ? engine::Random::Range(2.5f, 5.f) : engine::Random::Range(-5.f, -2.5f);
    _rigidbody2D->AddForce({x, engine::Random::Range(10.f, 12.f)}, engine::ForceMode2D::Impulse);
}

void NinjaFireworkHandler::LateUpdate() {
    if (!flying()) return;
    float y = transform()->position().y;
    // The throw begins exactly at kResetY, so being at or below that height can't by itself mean a
    // finished flight. Rising above it arms the check, and coming back down then triggers Reset.
    if (y > kResetY) _fallArmed = true;
    else if (_fallArmed) Reset();
}

void NinjaFireworkHandler::OnPointerEnter(engine::ui::PointerEventData&) {
    // Burst switches off both the collider and the flight, so a second touch during a burst is
    // ignored.
    if (!_collider2D || !_collider2D->enabled() || !flying()) return;
    StartCoroutine(Burst());
}

engine::Routine NinjaFireworkHandler::Burst() {
    // Stops the firework where it was hit and makes LateUpdate return early, so no fall can
    // trigger Reset during the burst.
    if (_rigidbody2D) _rigidbody2D->SetBodyType(engine::RigidbodyType2D::Static);
    // Stopped without the clearing option used elsewhere, unlike the start of a new trail.
    if (_collectableParticleSystem) _collectableParticleSystem->Stop();
    if (_collider2D) _collider2D->SetEnabled(false);
    if (_fireworkEffect) {
        // Reset and FirstFrame leave the effect's object inactive, so it is switched on before it
        // is tinted and played.
        _fireworkEffect->gameObject()->SetActive(true);
        if (auto* tint = _fireworkEffect->GetComponent<ParticleColorHandler>()) tint->SetColor(_currentColor);
        _fireworkEffect->Play();
    }
    if (auto* game = NinjaGameHandler::Instance()) {
        game->PlayFireworkSound();
        game->CountBurst();
    }
    // The finger's trail takes on the colour of the firework just burst.
    if (auto* swipe = NinjaSwipeHandler::Instance()) swipe->ChangeColor(_currentColor);
    // Leaves the effect 1.1 to 2 seconds on screen; Reset then hides it and throws again.
    co_await engine::WaitForSeconds(engine::Random::Range(1.1f, 2.f));
    Reset();
}

void NinjaSwipeHandler::Awake() {
    SingletonBehaviour::Awake();
    _particleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    _particleColorHandler = engine::Ref<ParticleColorHandler>(GetComponent<ParticleColorHandler>());
}

void NinjaSwipeHandler::Start() {
    if (auto* game = NinjaGameHandler::Instance()) ChangeColor(game->GetRandomFireworkColor());
}

void NinjaSwipeHandler::ChangeColor(engine::Color color) {
    if (_particleColorHandler) _particleColorHandler->SetColorWithAlpha(color);
}

void NinjaSwipeHandler::Update() {
    auto* cam = engine::Camera::main();
    if (!cam) return;
    bool pressed = engine::Input::GetMouseButtonDown(0), held = engine::Input::GetMouseButton(0);
    if (!pressed && !held) return;
    engine::Vec3 m = engine::Input::mousePosition();
    _currentMousePosition = cam->ScreenToWorldPoint({m.x, m.y, 10});
    _currentMousePosition.z = 0;
    // Clearing before the move and playing after it keeps the trail from joining two separate
    // swipes.
    if (pressed && _particleSystem) _particleSystem->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    transform()->SetPosition(_currentMousePosition);
    if (pressed && _particleSystem) _particleSystem->Play();
}

} // namespace Tinyvale::Fireworks::FireworkNinja
