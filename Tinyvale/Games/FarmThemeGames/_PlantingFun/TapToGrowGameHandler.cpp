/*
 * Runs the planting toy on a pool of hidden plants made in Start. A tap reaches PlaceThePlant,
 * which turns the pointer into a world point, and PlaceThePlantAt then checks the pause, the pool
 * and the spot before showing the plant at the front of the queue. That plant goes straight to the
 * back and is hidden again by a timer, so nothing is created or destroyed while playing. _canTap
 * holds off further taps until the pause after a planting has passed.
 */
#include "Tinyvale/Games/FarmThemeGames/_PlantingFun/TapToGrowGameHandler.h"

#include <cmath>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/ParticleEffectOnShow.h"
#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace PlantingFun {

// Pooled plants are switched on again and again, so the tween has to restart each time or a reused
// plant would appear without growing.
void TapToGrowObject::OnEnable() {
    if (auto* grow = GetComponent<engine::TweenAnimation>()) grow->Restart();
}

void TapToGrowObject::SetTheSortingGroup(int sortingIndex) {
    if (sortingGroup) sortingGroup->sortingOrder = sortingIndex;
}

// The cast drops the fraction toward zero: y = -3.27 gives -32.7, then -32, and an order of 532,
// in front of a plant at y = -1 with 510.
int TapToGrowGameHandler::SortingOrderAt(float y) { return 500 - static_cast<int>(y * 10); }

void TapToGrowGameHandler::Start() {
    _camera = engine::Camera::main();
    _miniGameAudioHandler = GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    _particleEffectOnShow = GetComponent<RyxBase::GameUtils::Scripts::Basic::ParticleEffectOnShow>();
    _spawnableObjects.clear();
    // Needs _camera from above, since the zone's width is measured through it.
    ScalePlantingZone();
    GenerateSpawnableObjects();
    _canTap = true;
    _tutorial = GetComponentInChildren<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>();
    if (_tutorial) _tutorial->PlayNextTutorial();
}

// Measures the safe area in world units by projecting its left and right edges and subtracting, so
// the camera's own position cancels out. Without a camera it falls back to 100 pixels per unit.
float TapToGrowGameHandler::GetSafeAreaWidth() const {
    engine::Rect safe = engine::Screen::safeArea();
    if (!_camera) return safe.width / 100.f;
    engine::Vec3 a = _camera->ScreenToWorldPoint({safe.x, safe.y, 0});
    engine::Vec3 b = _camera->ScreenToWorldPoint({safe.x + safe.width, safe.y, 0});
    return b.x - a.x;
}

void TapToGrowGameHandler::ScalePlantingZone() {
    if (!plantingZone) return;
    engine::Vec3 s = plantingZone->transform()->localScale();
    plantingZone->transform()->SetLocalScale({GetSafeAreaWidth(), s.y, 1});
}

// Fills the pool with MaxCount random picks, so flowers repeat and their mix differs between
// games. Templates that fail to build or hold no plant are skipped, which leaves the pool smaller;
// an empty list leaves it empty and taps then do nothing.
void TapToGrowGameHandler::GenerateSpawnableObjects() {
    auto* parent = engine::GameObject::Create("PlantsParent", transform());
    parent->transform()->SetPosition({0, 0, 0});
    _plantsParent = parent->transform();
    if (spawnableObjects.empty()) return;
    for (int i = 0; i < MaxCount; ++i) {
        const SpawnableObject& entry = spawnableObjects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(spawnableObjects.size())))];
        engine::GameObject* go = engine::Instantiate(entry.spawnableTemplate, parent->transform());
        if (!go) continue;
        go->transform()->SetPosition({0, 0, 0});
        auto* plant = go->GetComponent<TapToGrowObject>();
        if (!plant) {
            engine::Log::Warning("Planting: template '" + entry.spawnableTemplate + "' is no plant");
            engine::Destroy(go);
            continue;
        }
        plant->SetTheIndex(entry.index);
        _spawnableObjects.emplace_back(plant);
        // Hidden until planted, so that switching it on later triggers OnEnable and the growing
        // tween.
        go->SetActive(false);
    }
}

bool TapToGrowGameHandler::IsTappedInDropZone(engine::Vec3 p) const {
    bool onGround = false;
    for (auto* c : engine::Physics2D::OverlapCircleAll({p.x, p.y}, tapDetectionRadius)) {
        if (!c) continue;
        // One plant within the radius refuses the tap, whatever order the colliders come in; that
        // is why ground is merely noted below and the loop goes on.
        if (c->GetComponentInParent<TapToGrowObject>()) return false;
        if (c->GetComponentInParent<RyxBase::GameUtils::Scripts::Tappable>()) onGround = true;
    }
    return onGround;
}

void TapToGrowGameHandler::PlaceThePlant() {
    engine::Vec3 m = engine::Input::mousePosition();
    engine::Vec3 world = _camera ? _camera->ScreenToWorldPoint({m.x, m.y, 0}) : m;
    PlaceThePlantAt(world);
}

void TapToGrowGameHandler::PlaceThePlantAt(engine::Vec3 world) {
    // Taps during the pause are dropped silently, before the refusal sound can play. A refused tap
    // starts no pause of its own.
    if (!_canTap) return;
    // Clears out destroyed plants first, because the front entry is used below without a check.
    std::erase_if(_spawnableObjects, [](const engine::Ref<TapToGrowObject>& r) { return !r; });
    if (_spawnableObjects.empty()) return;
    if (!IsTappedInDropZone(world)) {
        PlaySound(wrongTapSound);
        return;
    }
    engine::Ref<TapToGrowObject> plant = _spawnableObjects.front();
    _spawnableObjects.pop_front();
    // Moved before it is switched on, so it never shows at its previous spot.
    plant->transform()->SetPosition({world.x, world.y, 0});
    plant->gameObject()->SetActive(true);
    plant->SetTheSortingGroup(SortingOrderAt(world.y));
    // Back in the queue while still showing. With the default pause of 2 seconds, a full pool of
    // 50 takes about 100 seconds to come round, long after the 5 seconds on show.
    _spawnableObjects.push_back(plant);
    ++planted_;
    engine::Ref<engine::GameObject> shown(plant->gameObject());
    // The callback keeps a handle to the object and tests it, as the plant may be gone when the
    // time is up.
    engine::Tweens::DelayedCall(kShowSeconds, [shown] { if (shown) shown->SetActive(false); }).SetUpdate(true).SetTarget(transform());
    engine::Ref<TapToGrowGameHandler> self(this);
    if (_particleEffectOnShow) _particleEffectOnShow->PlayParticleEffect(plant->transform());
    int index = plant->GetTheIndex();
    // An index without a matching sound plants silently.
    if (index >= 0 && index < static_cast<int>(growingPlantsSounds.size())) PlaySound(growingPlantsSounds[static_cast<size_t>(index)]);
    // The hint goes away at the first successful planting, not at a refused tap.
    if (_tutorial && planted_ == 1) _tutorial->HideTutorial();
    engine::Log::Info("Planting: plant " + std::to_string(planted_) + " grows at (" + std::to_string(world.x) + ", " + std::to_string(world.y) + ")");
    _canTap = false;
    Invoke([self] { if (self) self->_canTap = true; }, delayBetweenTap);
}

void TapToGrowGameHandler::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && _miniGameAudioHandler) _miniGameAudioHandler->PlaySound(clip);
}

} // namespace PlantingFun
