/*
 * Links launchers on a UI canvas to fountains in the game world. After Start, a coroutine creates
 * one effect per launcher, places and tints it, and hands its particle system to that launcher's
 * FountainTouchHandler. From then on a pointer entering a launcher plays its fountain and calls
 * back to FountainHandler for the sound and the count. Touches are ignored until StartGame has set
 * the static flag that the touch handlers read.
 */
#include "Tinyvale/Games/Fireworks/FountainGame/FountainHandler.h"

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameScreen/GameLoader.h"

namespace Tinyvale::Fireworks::FountainGame {

namespace {
// The world x under a launcher's middle.
float WorldX(const engine::ui::RectTransform& launcher, const engine::ui::Canvas* canvas) {
    engine::Vec3 c[4];
    launcher.GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle.
    engine::Vec3 mid = (c[0] + c[2]) * 0.5f;
    auto* cam = engine::Camera::main();
    // On a world-space canvas the corners are world positions already. Otherwise they count as
    // screen pixels and go through the camera; a null canvas takes that route too, and a missing
    // camera returns the x unconverted.
    if (!cam || (canvas && canvas->renderMode == engine::ui::RenderMode::WorldSpace)) return mid.x;
    return cam->ScreenToWorldPoint({mid.x, mid.y, 10}).x;
}
} // namespace

void FountainHandler::Awake() {
    SingletonBehaviour::Awake();
    if (_canvas) _canvas->worldCamera = engine::Ref<engine::Component>(engine::Camera::main());
    // Lets several fingers work launchers at the same time.
    if (auto* loader = GameLoader::Instance()) loader->EnableMultiTouch();
}

void FountainHandler::Start() { StartCoroutine(BuildFountains()); }

engine::Routine FountainHandler::BuildFountains() {
    // Waits out the first frame so the canvas can lay out the launchers before their corners are
    // read.
    co_await engine::WaitForEndOfFrame{};
    auto* parent = engine::GameObject::Create("Fountain Particle Effects", transform());
    _fountainParticleEffectsParent = engine::Ref<engine::Transform>(parent->transform());
    // The two lists are paired by index. On a mismatch no effect is made, so the launchers get no
    // particle system here and OnPointerEnter turns their touches away.
    if (_fountainLaunchers.size() != _fountainColors.size()) {
        engine::Log::Error("Fountain launcher is not equal to fountain colors count!");
        co_return;
    }
    for (size_t i = 0; i < _fountainLaunchers.size(); ++i) {
        auto& launcher = _fountainLaunchers[i];
        // A missing launcher or effect costs only its own fountain; the index still pairs the
        // others correctly.
        if (!launcher) continue;
        engine::GameObject* fx = engine::Instantiate(_fountainParticleEffect, parent->transform());
        if (!fx) continue;
        fx->transform()->SetPosition({WorldX(*launcher, _canvas.get()), PARTICLE_EFFECT_Y_POS, 0});
        if (auto* tint = fx->GetComponent<ParticleColorHandler>()) tint->SetColor(_fountainColors[i]);
        if (auto* touch = launcher->gameObject()->GetComponent<FountainTouchHandler>())
            touch->SetParticleSystem(fx->GetComponent<engine::ParticleSystem>());
    }
}

void FountainHandler::StartGame() { IsGameActive = true; }

void FountainHandler::PlayFountainEffect() {
    if (auto* app = PluginManager::Instance()) app->PlaySoundWithVariation(_fountainEffect);
}

void FountainHandler::CountFountain() {
    ++_fountains;
    // Logs fountains 1, 5, 10, 15 and so on.
    if (_fountains == 1 || _fountains % 5 == 0) engine::Log::Info("Fireworks fountain: " + std::to_string(_fountains) + " fountains");
}

void FountainTouchHandler::Awake() {
    if (transform()->childCount() > 0) _fountainLauncherTransform = engine::Ref<engine::Transform>(transform()->GetChild(0));
}

void FountainTouchHandler::SetParticleSystem(engine::ParticleSystem* particleSys) {
    _particleSystem = engine::Ref<engine::ParticleSystem>(particleSys);
    // Stops and clears the effect with its children, so a fountain that began playing when created
    // shows nothing before the first touch.
    if (particleSys) particleSys->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void FountainTouchHandler::OnPointerEnter(engine::ui::PointerEventData&) {
    // A fountain still playing swallows the touch, so punch, sound and count happen once per
    // firing.
    if (!_particleSystem || _particleSystem->isPlaying() || !FountainHandler::IsGameActive) return;
    if (_fountainLauncherTransform) {
        // Completes a punch still running, which puts the scale back at rest. Starting from a
        // half-finished punch would let the size drift with repeated touches.
        engine::Tweens::Kill(_fountainLauncherTransform.get(), true);
        engine::DoPunchScale(_fountainLauncherTransform.get(), {0.1f, 0.1f, 0.1f}, 0.5f, 10, 1);
    }
    _particleSystem->Play();
    if (auto* game = FountainHandler::Instance()) {
        game->PlayFountainEffect();
        game->CountFountain();
    }
}

} // namespace Tinyvale::Fireworks::FountainGame
