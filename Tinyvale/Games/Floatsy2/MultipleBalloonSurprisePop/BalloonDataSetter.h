/*
 * Holds the references to a balloon's parts and the setters that write to them, with a few values
 * remembered locally for the getters. The references are plain public fields filled in by whoever
 * builds the balloon, and an empty one turns the operations that need it into no-ops. The source
 * file includes the full types of the parts; here forward declarations are enough.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

// These two live in the global namespace, so they are declared outside the one below; moved inside
// it, they would name different types.
class BalloonMainMovement;
class BalloonEffectDirection;

namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts {

// Belongs to this namespace, so inside it the unqualified name means this handler.
class BalloonTapHandler;

// Pushes look, colours, sounds, movement and wobble into a single-layer balloon; each operation on the
// tap handler, mover or wobble does nothing when that part is missing.
class BalloonDataSetter : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> balloonSpriteRenderer, threadSpriteRenderer, balloonAttachmentSpriteRenderer;
    engine::Ref<BalloonTapHandler> balloonTapHandler;
    engine::Ref<BalloonMainMovement> balloonMainMovement;
    engine::Ref<BalloonEffectDirection> balloonEffectDirection;
    // Gates both storing and playing the animation state; while false, balloonAnimConstant is
    // neither set by its setter nor played.
    bool isAnimOnStart = false;
    engine::Ref<engine::Animator> balloonAnim;
    std::string balloonAnimConstant;
    std::vector<engine::Ref<engine::SpriteRenderer>> balloonOtherSpriteRenderersToGetColored;
    // Only kept and handed back by this class; no renderer here receives it.
    std::shared_ptr<engine::Sprite> separateBalloonSprite;
    // Last colours passed to the setters, white until then. The pop effect colour changes only
    // while a tap handler is attached.
    engine::Color balloonColor{1, 1, 1, 1}, balloonPopEffectColor{1, 1, 1, 1}, attachmentColor{1, 1, 1, 1};

    void SetStopDefaultPopAudio(bool v);
    void SetSpecialChecking(bool v);
    void SetPowerUpClick(bool v);
    void SetBalloonAnimationConstant(const std::string& state);
    void PlayBalloonAnim();
    void SetBalloonSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetSeparateBalloonSprite(std::shared_ptr<engine::Sprite> s) { separateBalloonSprite = std::move(s); }
    std::shared_ptr<engine::Sprite> GetSeparateBalloonSprite() const { return separateBalloonSprite; }
    void SetBalloonColor(engine::Color color, bool showColor);
    void SetBalloonsOthersSpriteRendererColor(engine::Color color);
    void SetAttachmentColor(engine::Color color);
    void SetBalloonPopEffectColor(engine::Color color);
    void SetBalloonPopEffectScale(float scale);
    void SetBalloonPopAudio(std::shared_ptr<engine::AudioClip> clip);
    void OverrideBalloonPopAudio(std::shared_ptr<engine::AudioClip> clip);
    void SetBalloonAttachmentSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetSortingOrder(int order);
    void SetBalloonMovementData(bool canMove, BalloonDataSO::BalloonMoveDirection direction, float speed);
    void SetBalloonMoveSpeedOnly(float speed);
    void MultiplyBalloonSpeed(float multiplier);
    void MakeOriginBalloonSpeed();
    void SetBalloonEffectData(bool canEffect, BalloonDataSO::BalloonEffectType type, float speed, float amplitude);
    BalloonTapHandler* GetBalloonTapHandler() const { return balloonTapHandler.get(); }
    engine::Color GetBalloonColor() const { return balloonColor; }
    // Reads the renderer rather than a stored copy, so it reflects changes made directly on the
    // renderer; null without one.
    std::shared_ptr<engine::Sprite> GetBalloonSprite() const { return balloonSpriteRenderer ? balloonSpriteRenderer->sprite : nullptr; }
    engine::Color GetBalloonPopEffectColor() const { return balloonPopEffectColor; }
    engine::Color GetAttachmentColor() const { return attachmentColor; }
};

} // namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts
