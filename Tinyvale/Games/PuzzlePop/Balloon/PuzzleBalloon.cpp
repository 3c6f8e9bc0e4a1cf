/*
 * Gives a puzzle balloon its picture, its rise and its pop, each in a component of its own. A
 * press is turned into a world point and handed to PopAt, which plays the sound, leaves a burst,
 * may ask the puzzle data for a piece and destroys the balloon. A balloon that is never pressed is
 * destroyed by its movement instead.
 */
#include "Tinyvale/Games/PuzzlePop/Balloon/PuzzleBalloon.h"

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "Tinyvale/Games/PuzzlePop/Main/PuzzlePopMain.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::PuzzlePop::Scripts::Balloon {

void BalloonSpriteHandler::SetBalloonSprite(std::shared_ptr<engine::Sprite> sprite) {
    // A null sprite leaves the template's own picture in place.
    if (_balloonSpriteRenderer && sprite) _balloonSpriteRenderer->sprite = std::move(sprite);
}

void BalloonMovement::Update() {
    engine::Vec3 p = transform()->position();
    p.y += _moveSpeed * engine::Time::deltaTime();
    transform()->SetPosition(p);
    if (p.y > ScreenBoundsManager::GetScreenHalfHeight() + _destroyOffset) engine::Destroy(gameObject());
}

void BalloonSplashHandler::SpawnPopEffect(engine::Vec3 position) {
    auto* manager = Main::PuzzlePopGameManager::Instance();
    // The effect hangs under the manager's parent and not under the balloon, which is destroyed
    // right after the pop.
    auto* effect = engine::Instantiate(_popEffectTemplate, manager ? manager->_effectsParent.get() : nullptr);
    if (!effect) return;
    effect->transform()->SetPosition(position);
    effect->transform()->SetRotation(engine::Quat::Identity());
    effect->transform()->SetLocalScale({_popScaleMultiplier, _popScaleMultiplier, _popScaleMultiplier});
    if (auto* tint = effect->GetComponent<ParticleColorHandler>()) tint->SetColor(_burstColor);
    engine::Destroy(effect, 3);
}

void BalloonSplashHandler::OnPointerDown(engine::ui::PointerEventData& eventData) {
    engine::Vec3 point = transform()->position();
    if (auto* cam = engine::Camera::main()) point = cam->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    point.z = 0;
    PopAt(point);
}

void BalloonSplashHandler::PopAt(engine::Vec3 point) {
    // A second press before the balloon is really gone must not draw for another piece.
    if (_popped) return;
    _popped = true;
    if (auto* audio = Main::AudioHandler::Instance()) audio->PlaySound(Main::SoundsLibrary::BalloonPop);
    SpawnPopEffect(point);
    // Asking also records the answer in the draw history, so ask just once per pop.
    if (auto* data = Main::PuzzleDataHandler::Instance(); data && data->ShouldSpawnPuzzlePiece()) data->SpawnPuzzlePiece(point);
    engine::Destroy(gameObject());
}

} // namespace Tinyvale::Games::PuzzlePop::Scripts::Balloon
