/*
 * Lets a finger draw a line of fireworks. DrawingFireSwipeHandler turns touches, or the hint's
 * animation events, into points; FireworksManager thins these out by distance and takes a firework
 * from its queue; FireworkHandler plays it and then returns itself to the queue. A firework is
 * therefore out of the queue from placing until its particles have ended, and when the queue is
 * empty new points are dropped.
 */
#include "Tinyvale/Games/Fireworks/FireworkDrawing/FireworksManager.h"

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "shell/GameScreen/GameLoader.h"

namespace Tinyvale::Fireworks::FireworkDrawing {

void FireworksManager::Start() { StartCoroutine(FillPool()); }

// Makes one firework per frame, so that filling the pool doesn't stall the game. Drawing works
// meanwhile with those already queued.
engine::Routine FireworksManager::FillPool() {
    auto* parent = engine::GameObject::Create("Fireworks Parent", transform());
    _fireworksParent = engine::Ref<engine::Transform>(parent->transform());
    _fireworkHandlersQueue.clear();
    for (int i = 0; i < MAX_COUNT; ++i) {
        engine::GameObject* fw = engine::Instantiate(_fireworkTemplate, parent->transform());
        if (fw) {
            fw->transform()->SetPosition({0, 0, 0});
            if (auto* h = fw->GetComponent<FireworkHandler>()) {
                if (h->particleSystem()) h->particleSystem()->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
                _fireworkHandlersQueue.emplace_back(h);
            }
        }
        co_await engine::NextFrame{};
    }
}

engine::Color FireworksManager::NextColor() {
    if (_fireworkColors.empty()) return engine::Color::White();
    // Starts at -1, so the first call gives colour 0; with eight colours, 7 is followed by 0.
    _lastColorIndex = _lastColorIndex + 1 >= static_cast<int>(_fireworkColors.size()) ? 0 : _lastColorIndex + 1;
    return _fireworkColors[static_cast<size_t>(_lastColorIndex)];
}

void FireworksManager::PlaceFirework(engine::Vec2 pos, bool playSound) {
    while (!_fireworkHandlersQueue.empty() && !_fireworkHandlersQueue.front()) _fireworkHandlersQueue.pop_front();
    if (_fireworkHandlersQueue.empty()) return;
    // The last position starts at minus infinity, so the first firework always passes. After one
    // at (0, 0), a point at (1, 1) is 1.41 away and refused, while (2, 0) is accepted. A refused
    // point changes neither the last position nor the colour turn.
    if ((pos - _lastFireworkPos).Length() < MIN_DISTANCE) return;
    engine::Ref<FireworkHandler> fw = _fireworkHandlersQueue.front();
    _fireworkHandlersQueue.pop_front();
    fw->SetPosition(pos);
    fw->SetColor(NextColor());
    fw->CanPlaySound(playSound);
    fw->Play();
    _lastFireworkPos = pos;
    if (playSound) {
        // Counts what the player draws; the silent fireworks of the hint are left out.
        ++_placed;
        if (_placed == 1 || _placed % 10 == 0) engine::Log::Info("Fireworks drawing: " + std::to_string(_placed) + " fireworks drawn");
    }
}

// The handler must not be in the queue already, or it could be handed out twice and be moved in
// the middle of a burst.
void FireworksManager::AddToQueue(FireworkHandler* fireworkHandler) { _fireworkHandlersQueue.emplace_back(fireworkHandler); }

void FireworksManager::PlayFireworkSound() {
    if (auto* app = PluginManager::Instance()) app->PlaySoundWithVariation(_fireworkEffect);
}

void FireworkHandler::Awake() {
    _particleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    if (_particleSystem) _particleSystem->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void FireworkHandler::SetPosition(engine::Vec2 pos) { transform()->SetPosition({pos.x, pos.y, 0}); }

// Prefers the tint handler; without one, the system's start colour is set directly.
void FireworkHandler::SetColor(engine::Color color) {
    if (auto* tint = GetComponent<ParticleColorHandler>()) tint->SetColor(color);
    else if (_particleSystem) _particleSystem->main.startColor = color;
}

void FireworkHandler::Play() { StartCoroutine(PlayRoutine()); }

// Half a second's delay, the burst with its optional sound, then a wait for the last particle
// before going back to the queue. Without a particle system the wait ends at once, so the firework
// still returns.
engine::Routine FireworkHandler::PlayRoutine() {
    co_await engine::WaitForSeconds(0.5f);
    if (_particleSystem) _particleSystem->Play();
    if (_canPlaySound)
        if (auto* m = FireworksManager::Instance()) m->PlayFireworkSound();
    // Only `this` is captured: a routine stops with its component, and a captured handle could be
    // released twice by the compiler's awaiter temporaries.
    co_await engine::WaitWhile([this] { return _particleSystem && _particleSystem->isPlaying(); });
    if (auto* m = FireworksManager::Instance()) m->AddToQueue(this);
}

void DrawingFireSwipeHandler::Awake() {
    // The base version must be called by hand, since this override replaces it.
    SingletonBehaviour::Awake();
    _particleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
}

void DrawingFireSwipeHandler::Start() {
    if (auto* loader = GameLoader::Instance()) loader->SetBgColor({0, 0, 0, 1});
}

void DrawingFireSwipeHandler::Update() {
    auto* cam = engine::Camera::main();
    if (!cam) return;
    bool pressed = engine::Input::GetMouseButtonDown(0), held = engine::Input::GetMouseButton(0);
    if (!pressed && !held) return;
    engine::Vec3 m = engine::Input::mousePosition();
    _currentMousePosition = cam->ScreenToWorldPoint({m.x, m.y, 10});
    _currentMousePosition.z = 0;
    if (pressed) {
        // The old trail is cleared before the jump and started again after it, so no streak is
        // drawn from the last touch to the new one.
        if (_particleSystem) _particleSystem->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        if (_tutorialGO) engine::Destroy(_tutorialGO.get());
        // With the handle emptied, TutorialMove returns early and the hint can no longer move the
        // pen.
        _tutorialGO = engine::Ref<engine::GameObject>();
        Move(_currentMousePosition, true);
        if (_particleSystem) _particleSystem->Play();
        return;
    }
    // Runs on every frame of a hold; PlaceFirework does the spacing.
    Move(_currentMousePosition, true);
}

void DrawingFireSwipeHandler::Move(engine::Vec3 point, bool playSound) {
    transform()->SetPosition(point);
    if (auto* m = FireworksManager::Instance()) m->PlaceFirework({point.x, point.y}, playSound);
}

// Puts the pen where the hint's object is. These fireworks are silent and uncounted, but they
// still use up colours and set the last position.
void DrawingFireSwipeHandler::TutorialMove() {
    if (!_tutorialGO) return;
    engine::Vec3 p = _tutorialGO->transform()->position();
    Move({p.x, p.y, 0}, false);
}

bool DrawingFireSwipeHandler::OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs&) {
    if (function != "TutorialMove") return false;
    TutorialMove();
    return true;
}

} // namespace Tinyvale::Fireworks::FireworkDrawing
