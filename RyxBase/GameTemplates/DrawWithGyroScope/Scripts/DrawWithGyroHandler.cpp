/*
 * Keeps one character in play: StartGame spawns the first at the bottom edge, and Update replaces
 * it once it is far enough out of view. Start has to run first, as it looks up the camera, the
 * screen width and the burst that a spawn uses. SpawnObjectAtBottom picks the place, dresses the
 * new object and makes it the current one. A character that has left is stopped but not destroyed
 * here, so it stays in the picture.
 */
#include "RyxBase/GameTemplates/DrawWithGyroScope/Scripts/DrawWithGyroHandler.h"

#include "RyxBase/GameUtils/Scripts/Basic/GyroInputHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/ParticleEffectOnShow.h"
#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace RyxBase::GameTemplates::DrawWithGyroScope::Scripts {

using RyxBase::GameUtils::Scripts::Basic::GyroInputHandler;
using DevLog = KidsAppPlugin::Modules::Misc::Log;

void DrawWithGyroCharacterContainer::SetCharacter(engine::Color color, const std::shared_ptr<engine::Sprite>& sprite, int order) {
    if (auto* t = trail.get()) {
        // The colour goes on this trail's own material instance, so other trails keep theirs.
        t->materialInstance().color = color;
        t->startColor = t->endColor = color;
        t->colorKeys.clear();
    }
    // A null sprite keeps the one the template came with.
    if (auto* s = characterSprite.get(); s && sprite) s->sprite = sprite;
    if (auto* g = sortingGroup.get()) g->sortingOrder = order;
}

void DrawWithGyroHandler::Start() {
    _screenWidth = engine::Screen::width();
    _camera = engine::Camera::main();
    _particleEffectOnShow = GetComponent<RyxBase::GameUtils::Scripts::Basic::ParticleEffectOnShow>();
}

void DrawWithGyroHandler::StartGame() { SpawnObjectAtBottom(); }

engine::Vec3 DrawWithGyroHandler::GetRandomPositionOnTheEdge() {
    const float f = engine::Random::Range(-0.9f, 0.9f);
    DevLog::Print("Random edge fraction " + std::to_string(f));
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    engine::Vec3 corner = cam ? cam->ScreenToWorldPoint({float(_screenWidth), 0, 10}) : engine::Vec3{};
    DevLog::Print("Bottom right corner " + std::to_string(corner.x) + ", " + std::to_string(corner.y));
    // f scales the x of the right edge, which covers the view evenly only while the camera is
    // centred on x = 0: with the edge at 9, f = -0.5 gives -4.5.
    return {f * corner.x + _spawnOffset.x, corner.y + _spawnOffset.y, corner.z + _spawnOffset.z};
}

void DrawWithGyroHandler::SpawnObjectAtBottom() {
    _spawnPosition = GetRandomPositionOnTheEdge();
    engine::GameObject* go = engine::Instantiate(objectToSpawn, transform());
    // With no current object CheckIfOutOfScreen answers false, so Update does not retry a failed
    // spawn.
    if (!go) return;
    go->transform()->SetPosition(_spawnPosition);
    go->transform()->SetRotation(engine::Quat::Identity());
    _currentObject = go;
    if (auto* gyro = go->GetComponent<GyroInputHandler>()) gyro->SetBaseAcceleration();
    if (auto* c = go->GetComponent<DrawWithGyroCharacterContainer>()) {
        go->transform()->SetPosition(_spawnPosition);
        engine::Color color = trailColors.empty() ? engine::Color::White() : trailColors[size_t(engine::Random::Range(0, static_cast<int>(trailColors.size())))];
        std::shared_ptr<engine::Sprite> sprite =
            characterSprites.empty() ? nullptr : characterSprites[size_t(engine::Random::Range(0, static_cast<int>(characterSprites.size())))];
        c->SetCharacter(color, sprite, _sortingOrder);
        ++_sortingOrder;
    }
    if (auto* burst = _particleEffectOnShow.get()) burst->PlayParticleEffect(go->transform());
    onObjectSpawnEvent.Invoke();
}

bool DrawWithGyroHandler::IsOutOfScreen(engine::Vec3 v) {
    // With the margin of 0.3, x = 1.2 still counts as in view and 1.31 as out. The spawn offset
    // has to start a character inside this range, or Update would replace it at once.
    return v.x < -kOutMargin || v.x > 1 + kOutMargin || v.y < -kOutMargin || v.y > 1 + kOutMargin;
}

bool DrawWithGyroHandler::CheckIfOutOfScreen() const {
    engine::GameObject* go = _currentObject.get();
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    if (!go || !cam) return false;
    return IsOutOfScreen(cam->WorldToViewportPoint(go->transform()->position()));
}

void DrawWithGyroHandler::Update() {
    if (!CheckIfOutOfScreen()) return;
    if (auto* gyro = _currentObject->GetComponent<GyroInputHandler>()) gyro->movementSpeed = 0;
    _currentObject = nullptr;
    SpawnObjectAtBottom();
}

} // namespace RyxBase::GameTemplates::DrawWithGyroScope::Scripts
