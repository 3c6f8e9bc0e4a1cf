/*
 * Gives spawners one component through which to dress a balloon without knowing how its parts are
 * arranged. The template builder fills in the references once, then ApplyBalloonData or a spawner
 * calls the setters, and game code reads the chosen colours and sprites back through the getters.
 */
#pragma once
#include <memory>
#include <vector>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

// Declared here to keep these headers out of this one; the source file includes them before it
// calls into them.
class BalloonTapHandler;
class BalloonMainMovement;
class BalloonEffectDirection;

// Pushes one family entry's look, sound, movement and wobble into the parts of a balloon. Each
// setter skips quietly when the part it acts on is missing.
class BalloonDataSetter : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> balloonSpriteRenderer;
    // Drawn one sorting step behind the body by SetSortingOrder.
    engine::Ref<engine::SpriteRenderer> threadSpriteRenderer;
    engine::Ref<BalloonTapHandler> balloonTapHandler;
    engine::Ref<engine::SpriteRenderer> balloonAttachmentSpriteRenderer;
    engine::Ref<BalloonMainMovement> balloonMainMovement;
    engine::Ref<BalloonEffectDirection> balloonEffectDirection;
    // Extra parts that take the pop-effect colour; empty references in the list are skipped.
    std::vector<engine::Ref<engine::SpriteRenderer>> balloonOtherSpriteRenderersToGetColored;
    // Held for callers to fetch; setting it does not change what the balloon shows.
    std::shared_ptr<engine::Sprite> separateBalloonSprite;
    // The last colour set, which may differ from the renderer's tint when it was set with
    // showColor false.
    engine::Color balloonColor{1, 1, 1, 1};
    // Stays white until a colour is set while a tap handler is present.
    engine::Color balloonPopEffectColor{1, 1, 1, 1};

    void SetBalloonSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetBalloonColor(engine::Color color, bool showColor);
    void SetBalloonPopEffectColor(engine::Color color);
    void SetBalloonPopEffectScale(float scale);
    void SetBalloonPopAudio(std::shared_ptr<engine::AudioClip> clip);
    void SetBalloonAttachmentSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetBalloonMovementData(bool canMove, BalloonDataSO::BalloonMoveDirection direction, float speed);
    void SetBalloonMoveSpeedOnly(float speed);
    void SetBalloonEffectData(bool canEffect, BalloonDataSO::BalloonEffectType type, float speed, float amplitude);
    void SetBalloonsOthersSpriteRendererColor(engine::Color color);
    void SetSortingOrder(int order);
    void SetSeparateBalloonSprite(std::shared_ptr<engine::Sprite> s) { separateBalloonSprite = std::move(s); }
    std::shared_ptr<engine::Sprite> GetSeparateBalloonSprite() const { return separateBalloonSprite; }
    BalloonTapHandler* GetBalloonTapHandler() const { return balloonTapHandler.get(); }
    engine::Color GetBalloonColor() const { return balloonColor; }
    std::shared_ptr<engine::Sprite> GetBalloonSprite() const;
    engine::Color GetBalloonPopEffectColor() const { return balloonPopEffectColor; }
};
