/*
 * Routes settings to the component that acts on them: the tap handler for taps, sounds and bursts,
 * the renderers for the picture, the mover for travel and the effect component for wobble. Colours
 * are also kept in fields here, so the getters can report them without asking those parts. One
 * order matters outside this class: the tap handler's Start calls PlayBalloonAnim, so the
 * animation state has to be set before then.
 */
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/BalloonDataSetter.h"

#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/BalloonTapHandler.h"

namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts {

void BalloonDataSetter::SetStopDefaultPopAudio(bool v) {
    if (balloonTapHandler) balloonTapHandler->SetStopDefaultPopAudio(v);
}
void BalloonDataSetter::SetSpecialChecking(bool v) {
    if (balloonTapHandler) balloonTapHandler->SetIsSpecialCheck(v);
}
void BalloonDataSetter::SetPowerUpClick(bool v) {
    if (balloonTapHandler) balloonTapHandler->isPowerUpClick = v;
}
// The name is dropped unless isAnimOnStart and the animator are already set, so those two come
// first. PlayBalloonAnim checks the same pair and plays the last accepted name.
void BalloonDataSetter::SetBalloonAnimationConstant(const std::string& state) {
    if (isAnimOnStart && balloonAnim) balloonAnimConstant = state;
}
void BalloonDataSetter::PlayBalloonAnim() {
    if (isAnimOnStart && balloonAnim) balloonAnim->Play(balloonAnimConstant);
}
void BalloonDataSetter::SetBalloonSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (balloonSpriteRenderer && sprite) balloonSpriteRenderer->sprite = std::move(sprite);
}
// The colour is recorded even when it is not shown: with showColor false the renderer keeps its
// old tint, and GetBalloonColor then differs from what is on screen.
void BalloonDataSetter::SetBalloonColor(engine::Color color, bool showColor) {
    balloonColor = color;
    if (showColor && balloonSpriteRenderer) balloonSpriteRenderer->color = color;
}
void BalloonDataSetter::SetBalloonsOthersSpriteRendererColor(engine::Color color) {
    for (auto& r : balloonOtherSpriteRenderersToGetColored)
        if (r) r->color = color;
}
void BalloonDataSetter::SetAttachmentColor(engine::Color color) {
    attachmentColor = color;
    if (balloonTapHandler) balloonTapHandler->attachmentColor = color;
}
void BalloonDataSetter::SetBalloonPopEffectColor(engine::Color color) {
    // Leaving before the store means the recorded colour stays unchanged without a tap handler,
    // whereas SetAttachmentColor records its colour first.
    if (!balloonTapHandler) return;
    balloonPopEffectColor = color;
    balloonTapHandler->popEffectColor = color;
}
void BalloonDataSetter::SetBalloonPopEffectScale(float scale) {
    if (balloonTapHandler) balloonTapHandler->popEffectScaleFactor = scale;
}
void BalloonDataSetter::SetBalloonPopAudio(std::shared_ptr<engine::AudioClip> clip) {
    if (balloonTapHandler) balloonTapHandler->SetPopAudio(std::move(clip));
}
void BalloonDataSetter::OverrideBalloonPopAudio(std::shared_ptr<engine::AudioClip> clip) {
    if (balloonTapHandler) balloonTapHandler->OverridePopAudio(std::move(clip));
}
void BalloonDataSetter::SetBalloonAttachmentSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!balloonAttachmentSpriteRenderer || !balloonTapHandler) return;
    // The test has to precede the move below, which empties the pointer. A null sprite hides the
    // attachment but leaves the old picture on its renderer.
    balloonTapHandler->SetAttachmentGO(static_cast<bool>(sprite));
    if (sprite) balloonAttachmentSpriteRenderer->sprite = std::move(sprite);
}
void BalloonDataSetter::SetSortingOrder(int order) {
    if (balloonSpriteRenderer) balloonSpriteRenderer->sortingOrder = order;
    // One step behind the balloon: order 10 puts the thread at 9.
    if (threadSpriteRenderer) threadSpriteRenderer->sortingOrder = order - 1;
}
void BalloonDataSetter::SetBalloonMovementData(bool canMove, BalloonDataSO::BalloonMoveDirection direction, float speed) {
    if (!balloonMainMovement) return;
    balloonMainMovement->SetBalloonMoveDirection(direction);
    balloonMainMovement->SetBalloonSpeed(speed);
    // Switched on last, so the mover already holds the new direction and speed when it is told to
    // go.
    balloonMainMovement->SetCanMove(canMove);
}
void BalloonDataSetter::SetBalloonMoveSpeedOnly(float speed) {
    if (balloonMainMovement) balloonMainMovement->SetBalloonSpeed(speed);
}
void BalloonDataSetter::MultiplyBalloonSpeed(float multiplier) {
    if (balloonMainMovement) balloonMainMovement->SpeedModifierMethod(multiplier);
}
void BalloonDataSetter::MakeOriginBalloonSpeed() {
    if (balloonMainMovement) balloonMainMovement->MakeBalloonOriginSpeed();
}
void BalloonDataSetter::SetBalloonEffectData(bool canEffect, BalloonDataSO::BalloonEffectType type, float speed, float amplitude) {
    if (!balloonEffectDirection) return;
    balloonEffectDirection->SetBalloonEffectType(type);
    balloonEffectDirection->SetBalloonEffectSpeed(speed);
    balloonEffectDirection->SetBalloonEffectAmplitude(amplitude);
    balloonEffectDirection->SetCanEffect(canEffect);
}

} // namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts
