/*
 * Runs three toys: rockets that burst when tapped, a surprise box, and a sparkle trail that takes
 * the colour of the stars it touches. In each, the component that receives the pointer event
 * passes the result to a singleton found through Instance(): rockets ask for an explosion, the box
 * starts the show, and the star recolours the trail. Those lookups are null-checked, so a missing
 * partner drops its part of the effect without stopping the rest. The star's return after a pause
 * runs as a coroutine.
 */
#include "Tinyvale/Games/Fireworks/Toys/FireworkToyHandlers.h"

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/CameraTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WaypointPath.h"
#include "shell/GameScreen/GameLoader.h"

// ----- Rocket fireworks -----

void RocketGameHandler::Start() {
    // Bursts hang under this node and not under the rocket, so they stay where the rocket was hit
    // while it flies off again.
    auto* effects = engine::GameObject::Create("Effects", transform());
    _effectParentTransform = engine::Ref<engine::Transform>(effects->transform());
    if (auto* loader = GameLoader::Instance()) loader->SetBgColor({0, 0, 0, 1});
}

std::shared_ptr<engine::Sprite> RocketGameHandler::GetRandomRocketSprite() const {
    // Gives null when there are no sprites, and the callers assign that result as it is.
    if (_rocketSprites.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: three sprites give 0, 1 or 2.
    return _rocketSprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_rocketSprites.size())))];
}

engine::Color RocketGameHandler::NextColor() {
    if (_explosionColors.empty()) return engine::Color::White();
    // The index starts at -1, so the first call yields colour 0; with three colours the order is
    // 0, 1, 2, 0. An empty list never gets this far and yields white.
    _currentColorIndex = _currentColorIndex + 1 >= static_cast<int>(_explosionColors.size()) ? 0 : _currentColorIndex + 1;
    return _explosionColors[static_cast<size_t>(_currentColorIndex)];
}

void RocketGameHandler::GenerateExplosionEffect(engine::Vec2 effectPos) {
    engine::GameObject* fx = engine::Instantiate(_explosionEffect, _effectParentTransform.get());
    // Taken before the null check, so the colour cycle moves on even if the effect could not be
    // created. The sound and the count don't depend on the effect either.
    engine::Color color = NextColor();
    if (fx) {
        fx->transform()->SetPosition({effectPos.x, effectPos.y, 0});
        if (auto* tint = fx->GetComponent<ParticleColorHandler>()) tint->SetColor(color);
    }
    if (auto* app = PluginManager::Instance()) app->PlaySoundWithVariation(_rocketEffect);
    ++_explosions;
    // Logs bursts 1, 10, 20 and so on.
    if (_explosions == 1 || _explosions % 10 == 0) engine::Log::Info("Rocket fireworks: " + std::to_string(_explosions) + " burst");
}

void RocketHandler::Awake() {
    _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    _tweenPath = engine::Ref<engine::WaypointPath>(GetComponent<engine::WaypointPath>());
}

void RocketHandler::Start() {
    if (auto* game = RocketGameHandler::Instance(); game && _spriteRenderer) _spriteRenderer->sprite = game->GetRandomRocketSprite();
}

// The order matters: the path is paused and the position read first, so the burst appears where
// the rocket was tapped. Rewinding then takes the rocket back to the start, where it changes its
// sprite before flying again. Without a game handler it still restarts, but with no burst and its
// old sprite.
void RocketHandler::OnPointerDown(engine::ui::PointerEventData&) {
    auto* game = RocketGameHandler::Instance();
    if (_tweenPath) _tweenPath->Pause();
    engine::Vec3 p = transform()->position();
    if (game) game->GenerateExplosionEffect({p.x, p.y});
    if (_tweenPath) _tweenPath->Rewind();
    if (game && _spriteRenderer) _spriteRenderer->sprite = game->GetRandomRocketSprite();
    if (_tweenPath) _tweenPath->Restart();
}

// ----- Surprise box -----

void SurpriseBoxClickHandler::OnPointerClick(engine::ui::PointerEventData&) {
    if (auto* show = SurpriseFireworkHandler::Instance()) show->Explode();
}

void SurpriseFireworkHandler::Awake() {
    SingletonBehaviour::Awake();
    _camera = engine::Ref<engine::Camera>(engine::Camera::main());
}

void SurpriseFireworkHandler::Explode() { StartCoroutine(Explosion()); }

engine::Routine SurpriseFireworkHandler::Explosion() {
    // Checks for an empty list first, since front() on an empty vector is undefined. Only the
    // first firework is switched on.
    if (!_fireworkTemplate.empty() && _fireworkTemplate.front()) _fireworkTemplate.front()->SetActive(true);
    // Looks again in case there was no main camera yet when Awake ran.
    if (!_camera) _camera = engine::Ref<engine::Camera>(engine::Camera::main());
    if (_camera) {
        // Both tweens run side by side over the same two seconds. The orthographic size is half
        // the view's height, so the camera ends up showing y from 30 - 40 = -10 to 30 + 40 = 70.
        engine::DoOrthoSize(_camera.get(), kOrthographicSize, TRANSITION_DURATION);
        engine::DoMoveY(_camera->transform(), kCameraY, TRANSITION_DURATION);
    }
    if (_launchSound)
        if (auto* app = PluginManager::Instance()) app->PlaySound(_launchSound);
    engine::Log::Info("Surprise box: the firework goes up");
    // This co_await is what makes the function a coroutine. It doesn't wait for the camera tweens,
    // which carry on by themselves.
    co_await engine::NextFrame{};
}

// ----- Star trail -----

void StarTrailHandler::Awake() {
    // The override replaces the base class's Awake, so that has to be called by hand to keep the
    // singleton's own set-up.
    SingletonBehaviour::Awake();
    _particleColorHandler = engine::Ref<ParticleColorHandler>(GetComponent<ParticleColorHandler>());
}

void StarTrailHandler::Start() {
    if (auto* loader = GameLoader::Instance()) loader->SetBgColor({0, 0, 0, 1});
}

void StarTrailHandler::Update() {
    // With nothing pressed the trail stays where the finger last left it.
    if (!engine::Input::GetMouseButton(0)) return;
    auto* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec3 m = engine::Input::mousePosition();
    // The 10 is the distance from the camera at which the screen point is converted; z is then
    // forced to 0, so the trail stays in the plane where the stars are placed.
    _currentMousePosition = cam->ScreenToWorldPoint({m.x, m.y, 10});
    _currentMousePosition.z = 0;
    transform()->SetPosition(_currentMousePosition);
}

void StarTrailHandler::ChangeColor(engine::Color color) {
    if (_particleColorHandler) _particleColorHandler->SetColorWithAlpha(color);
}

void TrailCollectableHandler::Awake() {
    SingletonBehaviour::Awake();
    _collider2D = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    _collectableParticleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    _collectableParticleColorHandler = engine::Ref<ParticleColorHandler>(GetComponent<ParticleColorHandler>());
    if (_fireworkEffect)
        _fireworkParticleColorHandler = engine::Ref<ParticleColorHandler>(_fireworkEffect->GetComponent<ParticleColorHandler>());
}

// The collider doubles as the state flag: off from Start, on once Appear has placed a star, off
// again when it is touched. Without a collider there is never a star to catch.
bool TrailCollectableHandler::waiting() const { return _collider2D && _collider2D->enabled(); }

void TrailCollectableHandler::Start() {
    _screenHeight = 4.76f;
    // Half the width in which stars may appear, less a margin of 1, just as 4.76 is 5.76 - 1. A
    // 1920 by 1080 screen gives 1.778 * 5.76 - 1, about 9.24. The casts avoid integer division,
    // and the max guards against a height of zero.
    _screenWidth = static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height())) * 5.76f - 1;
    if (_collectableParticleSystem) _collectableParticleSystem->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (_fireworkEffect) {
        _fireworkEffect->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        _fireworkEffect->gameObject()->SetActive(false);
    }
    // Keeps waiting() false until the first star has really appeared.
    if (_collider2D) _collider2D->SetEnabled(false);
    StartCoroutine(Appear());
}

// Shows the next star after a one-second pause, used both at the start and after each catch. Place
// and colour are set before the particles play, so the star never shows with the previous one's
// looks.
engine::Routine TrailCollectableHandler::Appear() {
    co_await engine::WaitForSeconds(1);
    transform()->SetPosition({engine::Random::Range(-_screenWidth, _screenWidth), engine::Random::Range(-_screenHeight, _screenHeight), 0});
    // With no colours to choose from, the current one stays, which is white at the start.
    if (!_collectableColors.empty())
        _currentColor = _collectableColors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_collectableColors.size())))];
    if (_collectableParticleColorHandler) _collectableParticleColorHandler->SetColor(_currentColor);
    // The burst is tinted now, though it plays only when this star is caught.
    if (_fireworkParticleColorHandler) _fireworkParticleColorHandler->SetColor(_currentColor);
    if (_collectableParticleSystem) _collectableParticleSystem->Play();
    // Ends the previous star's burst, which therefore has about a second to be seen.
    if (_fireworkEffect) _fireworkEffect->gameObject()->SetActive(false);
    if (_collider2D) _collider2D->SetEnabled(true);
}

void TrailCollectableHandler::OnPointerEnter(engine::ui::PointerEventData&) {
    // Turns away touches during the pause between stars; a second one would be counted again and
    // start another Appear.
    if (!waiting()) return;
    if (_collectableParticleSystem) _collectableParticleSystem->Stop();
    if (_collider2D) _collider2D->SetEnabled(false);
    if (_fireworkEffect) {
        // The effect has to be active before Play, as an inactive object would not run it.
        _fireworkEffect->gameObject()->SetActive(true);
        _fireworkEffect->Play();
    }
    // Still the caught star's colour, because Appear picks a new one only after its wait.
    if (auto* trail = StarTrailHandler::Instance()) trail->ChangeColor(_currentColor);
    ++_collected;
    if (_collected == 1 || _collected % 5 == 0) engine::Log::Info("Star trail: " + std::to_string(_collected) + " stars caught");
    StartCoroutine(Appear());
}
