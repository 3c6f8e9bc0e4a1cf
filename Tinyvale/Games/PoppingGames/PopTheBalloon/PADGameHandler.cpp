/*
 * Runs a balloon game that pauses early: once i reaches 3, spawning and movement hold until the
 * app-wide Padtapped flag is set. Start pairs pictures with sounds and works out the spawn area,
 * GenerateObjects spawns one balloon, waits and starts itself again, and Update moves the hint
 * hand and resumes spawning. The _spawning flag keeps two such chains from running side by side.
 */
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PADGameHandler.h"

#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace PoppingGames::PopTheBalloon {

namespace {
bool Padtapped() {
    auto* app = PluginManager::Instance();
    return app && app->Padtapped;
}
} // namespace

void PADGameHandler::Start() {
    _contentDataArray.clear();
    // Pictures decide the count: with five sprites and three clips the last two entries have a
    // null clip, and surplus clips are left out.
    for (size_t k = 0; k < _contentSprites.size(); ++k)
        _contentDataArray.push_back({_contentSprites[k], k < _contentAudioClips.size() ? _contentAudioClips[k] : nullptr});
    _spawn._initialYPos = -(ScreenBoundsManager::GetScreenHalfHeight() + 3);
    _spawn._initialXRange = ScreenBoundsManager::GetScreenHalfWidth() - 3;
    if (auto* app = PluginManager::Instance()) app->SetBgVolume(0.75f);
    StartGame();
}

void PADGameHandler::StartGame() {
    if (_spawning) return;
    _spawning = true;
    StartCoroutine(GenerateObjects());
}

void PADGameHandler::StopGame() {
    StopAllCoroutines();
    // A stopped coroutine never reaches its own reset of this flag, so without this line StartGame
    // would do nothing afterwards.
    _spawning = false;
}

engine::Routine PADGameHandler::GenerateObjects() {
    SpawnOne();
    co_await engine::WaitForSeconds(_balloonFrequency);
    if (i < 3 || Padtapped()) StartCoroutine(GenerateObjects());
    else _spawning = false;
}

void PADGameHandler::SpawnOne() {
    engine::Vec3 pos = _spawn.GetRandomPos();
    engine::GameObject* obj = engine::Instantiate(_objectTemplate, _objectParentTransform.get());
    if (!obj) return;
    ++i;
    obj->transform()->SetPosition(pos);
    if (auto* tappable = obj->GetComponent<IPGTappableObject>()) {
        tappable->SetContentData(_spawn.GetNextContentData(_contentDataArray));
        tappable->SetSortingOrder(_spawn._currentSortingOrder);
    }
    _spawn.UpdateSortingOrder();
    if (auto* click = obj->GetComponent<ObjectClickHandler>()) {
        engine::Ref<PADGameHandler> self(this);
        click->OnTap.Add([self, effect = _objPopEffect](engine::GameObject* tapped) {
            if (auto* t = tapped->GetComponent<IPGTappableObject>()) t->PopObject(effect);
            if (self) self->OnBalloonBurst.Invoke();
            engine::Destroy(tapped);
        });
        // The removal height mirrors the starting one: with a half height of 5, balloons start at
        // -8 and go above 8.
        float top = -_spawn._initialYPos;
        click->CheckDestroyFunc = [top](engine::Vec2 p) { return p.y > top; };
    }
}

void PADGameHandler::Update() {
    // If the chain is still waiting, StartGame does nothing and the chain carries on. If it has
    // ended, a new one starts, and its first balloon takes i to 4, which ends this case.
    if (Padtapped() && i == 3) {
        if (_handTutorialTemplate) _handTutorialTemplate->SetActive(false);
        StartGame();
        return;
    }
    if (!_handTutorialTemplate || !_objectParentTransform || _objectParentTransform->childCount() == 0) return;
    _handTutorialTemplate->transform()->SetPosition(_objectParentTransform->GetChild(0)->position());
}

void PADMoveObject::Update() {
    auto* game = PADGameHandler::Instance();
    if (game && game->i >= 3 && !Padtapped()) return;
    // Sign and axis are chosen separately: Left at speed 2 over 0.1 seconds moves x by -0.2 and
    // leaves y alone.
    const bool negative = _moveDirection == Direction::Bottom || _moveDirection == Direction::Left;
    const bool sideways = _moveDirection == Direction::Left || _moveDirection == Direction::Right;
    _directionalSpeed = negative ? -_speed : _speed;
    float step = _directionalSpeed * engine::Time::deltaTime();
    engine::Vec3 p = transform()->position();
    transform()->SetPosition(sideways ? engine::Vec3{p.x + step, p.y, 0} : engine::Vec3{p.x, p.y + step, 0});
}

} // namespace PoppingGames::PopTheBalloon
