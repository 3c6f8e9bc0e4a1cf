/*
 * Routes one balloon entry into the components of a balloon. ApplyBalloonData settles each
 * property by precedence, usually entry override, then family default, then whatever the template
 * already had, and calls the setters, which write to the renderers, tap handler, mover and wobble.
 * Spawner callbacks run after the look and sound are set but before the wobble is configured, so a
 * position they change is still picked up as the wobble's anchor.
 */
#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"

#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"

void BalloonDataSetter::SetBalloonSprite(std::shared_ptr<engine::Sprite> sprite) {
    // A null sprite keeps the current picture instead of blanking the balloon.
    if (balloonSpriteRenderer && sprite) balloonSpriteRenderer->sprite = std::move(sprite);
}

// The colour is remembered even when it is not shown, so game logic can ask for it while the
// sprite keeps its own painted colours.
void BalloonDataSetter::SetBalloonColor(engine::Color color, bool showColor) {
    balloonColor = color;
    if (showColor && balloonSpriteRenderer) balloonSpriteRenderer->color = color;
}

void BalloonDataSetter::SetBalloonPopEffectColor(engine::Color color) {
    // Without a tap handler the stored colour is left alone too, so the getter goes on returning
    // the previous value.
    if (!balloonTapHandler) return;
    balloonPopEffectColor = color;
    balloonTapHandler->popEffectColor = color;
}

void BalloonDataSetter::SetBalloonPopEffectScale(float scale) {
    if (balloonTapHandler) balloonTapHandler->popEffectScaleFactor = scale;
}

void BalloonDataSetter::SetBalloonPopAudio(std::shared_ptr<engine::AudioClip> clip) {
    if (!balloonTapHandler) return;
    balloonTapHandler->popAudio = clip;
    // With voice-overs on, the voice-over slot takes the same clip.
    if (balloonTapHandler->isVoiceOvers) balloonTapHandler->voiceOverPopAudio = clip;
}

void BalloonDataSetter::SetBalloonAttachmentSprite(std::shared_ptr<engine::Sprite> sprite) {
    // Needs both parts: the handler switches the attachment object on or off, the renderer shows
    // the picture. A null sprite means hide the attachment, unlike SetBalloonSprite, where null
    // means no change.
    if (!balloonAttachmentSpriteRenderer || !balloonTapHandler) return;
    if (sprite) {
        balloonTapHandler->SetAttachmentGO(true);
        balloonAttachmentSpriteRenderer->sprite = std::move(sprite);
    } else {
        balloonTapHandler->SetAttachmentGO(false);
    }
}

void BalloonDataSetter::SetBalloonMovementData(bool canMove, BalloonDataSO::BalloonMoveDirection direction, float speed) {
    if (!balloonMainMovement) return;
    balloonMainMovement->SetBalloonMoveDirection(direction);
    // The first speed a mover receives is also kept as its origin speed, so the first call here
    // decides what MakeBalloonOriginSpeed returns to.
    balloonMainMovement->SetBalloonSpeed(speed);
    balloonMainMovement->SetCanMove(canMove);
}

void BalloonDataSetter::SetBalloonMoveSpeedOnly(float speed) {
    if (balloonMainMovement) balloonMainMovement->SetBalloonSpeed(speed);
}

void BalloonDataSetter::SetBalloonEffectData(bool canEffect, BalloonDataSO::BalloonEffectType type, float speed,
                                             float amplitude) {
    if (!balloonEffectDirection) return;
    balloonEffectDirection->SetBalloonEffectType(type);
    balloonEffectDirection->SetBalloonEffectSpeed(speed);
    balloonEffectDirection->SetBalloonEffectAmplitude(amplitude);
    // Switched on last because enabling also takes the current local position as the anchor; type,
    // speed and amplitude are in place by then.
    balloonEffectDirection->SetCanEffect(canEffect);
}

void BalloonDataSetter::SetBalloonsOthersSpriteRendererColor(engine::Color color) {
    for (auto& r : balloonOtherSpriteRenderersToGetColored)
        if (r) r->color = color;
}

void BalloonDataSetter::SetSortingOrder(int order) {
    if (balloonSpriteRenderer) balloonSpriteRenderer->sortingOrder = order;
    // The thread sits one step behind the body: order 5 puts the body at 5 and the thread at 4.
    if (threadSpriteRenderer) threadSpriteRenderer->sortingOrder = order - 1;
}

std::shared_ptr<engine::Sprite> BalloonDataSetter::GetBalloonSprite() const {
    return balloonSpriteRenderer ? balloonSpriteRenderer->sprite : nullptr;
}

void ApplyBalloonData(const BalloonDataSO& family, const BalloonDataSO::BalloonData& entry, BalloonDataSetter& setter,
                      const BalloonApplyOptions& options) {
    // White stands for no override and is still sent, replacing the handler's own default colour
    // and clearing an earlier tint on the extra parts.
    engine::Color effectColor = entry.overRideBalloonPopEffectColor ? entry.balloonPopEffectColor : engine::Color{1, 1, 1, 1};
    setter.SetBalloonPopEffectColor(effectColor);
    if (options.tintOtherParts) setter.SetBalloonsOthersSpriteRendererColor(effectColor);
    // An entry that overrides with a null sprite keeps the template's picture; it does not fall
    // back to the family sprite.
    if (entry.overRideBalloonSprite) setter.SetBalloonSprite(entry.balloonSprite);
    else if (family.isSameBalloonSpriteForAll) setter.SetBalloonSprite(family.balloonSprite);
    if (entry.isOwnBalloonColor) setter.SetBalloonColor(entry.balloonColor, entry.showBalloonColor);
    setter.SetBalloonPopEffectScale(entry.overRideBalloonPopEffectScale ? entry.balloonPopEffectScale
                                                                        : family.balloonPopEffectScale);
    // The entry's flag wins even when its clip is null. The family clip is used just when there is
    // one, otherwise the template's sound stays.
    if (entry.overRideBalloonPopAudio) setter.SetBalloonPopAudio(entry.balloonPopAudio);
    else if (family.balloonPopAudio) setter.SetBalloonPopAudio(family.balloonPopAudio);
    if (entry.overRideAttachment) setter.SetBalloonAttachmentSprite(entry.balloonAttachmentSprite);
    if (options.afterAttachment) options.afterAttachment(setter);
    // A movement callback replaces this step completely, so it must set direction, speed and the
    // move flag itself. With neither callback nor override the balloon is told to stand still at
    // speed 0.
    if (options.movement) options.movement(setter);
    else if (entry.overRideBalloonMovement) setter.SetBalloonMovementData(true, entry.balloonMoveDirection, entry.balloonMoveSpeed);
    else setter.SetBalloonMovementData(false, BalloonDataSO::BalloonMoveDirection::Top, 0);
    // An overriding entry can also switch the wobble off, even if the family has it on, because
    // its own show flag is passed along.
    if (entry.overRideBalloonEffectType)
        setter.SetBalloonEffectData(entry.isShowBalloonEffect, entry.balloonEffectType, entry.balloonEffectSpeed,
                                    entry.balloonEffectAmplitude);
    else if (family.isShowBalloonEffect)
        setter.SetBalloonEffectData(true, family.balloonEffectType, family.balloonEffectSpeed, family.balloonEffectAmplitude);
    else setter.SetBalloonEffectData(false, BalloonDataSO::BalloonEffectType::Horizontal, 0, 0);
}
