/*
 * Moves a character along a path built from the stroke's points, filling the line in step with it.
 * Initialize must come first, since Update does nothing before it; each frame then adds to the
 * distance, places the character, updates the fill and turns it. isEndReached closes the run,
 * whether it ends normally or by an error, and except where the line is already gone a delayed
 * routine removes line and character together.
 */
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/TracingCharacterController.h"

#include <cmath>

#include "RyxBase/GameTemplates/PathTracingGame/Scripts/PathTracingGameHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace RyxBase::GameTemplates::PathTracingGame::Scripts {

using engine::Vec3;

// The result is meant for a sprite drawn facing right. A heading of 135 becomes 315 with mirrored
// set: the flipped sprite faces left, and the turn of 315 points it up and left again. A heading
// of -45 becomes 315 unmirrored. Exactly 90 and 270 stay unmirrored, and a mirrored angle may pass
// 360, as 200 gives 380.
LimitedTurn LimitedRotation(float heading) {
    LimitedTurn turn;
    turn.angle = std::fmod(heading + 360.f, 360.f);
    // fmod keeps the sign of its input, so a heading below -360 is still negative here.
    if (turn.angle < 0) turn.angle += 360.f;
    if (turn.angle > 90.f && turn.angle < 270.f) {
        turn.angle += 180.f;
        turn.mirrored = true;
    }
    return turn;
}

// What gets removed is the parent, so that the whole character goes; a controller without a parent
// stands for itself.
engine::GameObject* TracingCharacterController::Root() const {
    auto* parent = transform()->parent();
    return parent ? parent->gameObject() : gameObject();
}

engine::LineRenderer* TracingCharacterController::line() const { return _lineRenderer.get(); }

// The scale is taken before the run starts, because Turn builds its mirrored and unmirrored
// targets from it.
void TracingCharacterController::Initialize(const std::vector<Vec3>& points, engine::LineRenderer* lineRenderer) {
    _pathTracingGameHandler = PathTracingGameHandler::Instance();
    _initScale = transform()->lossyScale();
    targetScale = _initScale;
    if (!points.empty()) transform()->SetPosition(points[0]);
    CreatePath(points);
    _lineRenderer = lineRenderer;
    isInitialized = true;
}

void TracingCharacterController::CreatePath(const std::vector<Vec3>& points) {
    _path = engine::SmoothPath(points);
    // The length is that of the smooth path, the same measure that distanceTravelled is compared
    // with.
    totalDistance = _path.Length();
}

void TracingCharacterController::OnEndAnimation() {
    if (auto* handler = _pathTracingGameHandler.get()) handler->PlayOnEndParticleEffect(transform());
}

void TracingCharacterController::Update() {
    if (!isInitialized || isEndReached) return;
    const float dt = engine::Time::deltaTime();
    distanceTravelled += speed * dt;
    if (_path.empty()) {
        engine::Log::Error("TracingCharacterController: the character has no path to run on");
        isEndReached = true;
        StartCoroutine(Destroy());
        return;
    }
    Vec3 point = _path.PointAtDistance(distanceTravelled);
    // Stops a NaN or infinite position before it reaches the transform.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        engine::Log::Error("TracingCharacterController: the path gave an invalid position");
        isEndReached = true;
        StartCoroutine(Destroy());
        return;
    }
    transform()->SetPosition(point);
    auto* lineRenderer = _lineRenderer.get();
    if (!lineRenderer) {
        engine::Log::Error("TracingCharacterController: the line the character runs on is gone");
        // With no line left to show, the character goes at once instead of after kRemoveDelay.
        engine::Destroy(Root());
        isEndReached = true;
        return;
    }
    // A path of no length is run at once.
    float filled = totalDistance > 0 ? distanceTravelled / totalDistance : 1.f;
    // On a path of length 6 at speed 3, one second gives 3 / 6, so the value is -0.5. The min
    // holds it at -1 when the last step overshoots the end.
    lineRenderer->materialInstance().SetFloat("_FillingValue", -std::min(filled, 1.f));
    if (distanceTravelled >= totalDistance) {
        onReachingEnd.Invoke();
        // This is the member routine that waits, not engine::Destroy. Returning here also skips
        // Turn, so the character keeps the facing of the frame before.
        StartCoroutine(Destroy());
        isEndReached = true;
        if (auto* handler = _pathTracingGameHandler.get()) handler->onCharacterEndReachedEvent.Invoke();
        return;
    }
    Turn(dt);
}

void TracingCharacterController::Turn(float dt) {
    if (rotationType == RotationType::NoRotation) return;
    direction = _path.DirectionAtDistance(distanceTravelled);
    float heading = std::atan2(direction.y, direction.x) * engine::kRad2Deg;
    if (rotationType == RotationType::RotateWithPath) {
        angle = heading;
    } else {
        LimitedTurn turn = LimitedRotation(heading);
        angle = turn.angle;
        targetScale = {turn.mirrored ? -_initScale.x : _initScale.x, _initScale.y, _initScale.z};
        Vec3 scale = transform()->localScale();
        // Moves a share of the remaining gap each frame: at scaleSpeed 5 and dt 0.02 that is a
        // tenth. The clamp keeps a long frame from overshooting the target. When the mirroring
        // changes, x shrinks through zero and grows on the other side.
        float k = engine::mathf::Clamp01(dt * scaleSpeed);
        transform()->SetLocalScale(scale + (targetScale - scale) * k);
    }
    transform()->SetLocalEulerAngles({0, 0, angle});
}

engine::Routine TracingCharacterController::Destroy() {
    co_await engine::WaitForSeconds(kRemoveDelay);
    // The line may have been removed by others during the wait, so it is looked up afresh.
    if (auto* lineRenderer = _lineRenderer.get()) engine::Destroy(lineRenderer->gameObject());
    engine::Destroy(Root());
}

void SpriteTracingCharacterController::SetCharacterVisuals(std::shared_ptr<engine::Sprite> characterSprite,
                                                           const std::vector<engine::LineColorKey>& color) {
    if (auto* r = characterSpriteRenderer.get()) r->sprite = std::move(characterSprite);
    // The handler is set by Initialize; called before it, this would leave out the start effect.
    if (auto* handler = _pathTracingGameHandler.get()) handler->PlayOnStartParticleEffect(transform());
    if (auto* t = trail.get()) t->colorKeys = color;
}

void SpriteTracingCharacterController::Initialize(const std::vector<Vec3>& points, engine::LineRenderer* lineRenderer,
                                                  std::shared_ptr<engine::Sprite> sprite,
                                                  const std::vector<engine::LineColorKey>& gradient) {
    TracingCharacterController::Initialize(points, lineRenderer);
    SetCharacterVisuals(std::move(sprite), gradient);
}

// Sets up and plays the start effect in one call. Code that calls plain Initialize, as
// AnimatedPathTracingHandler does, plays the effect itself.
void AnimatedTracingCharacterController::InitializeCharacter(const std::vector<Vec3>& points, engine::LineRenderer* lineRenderer) {
    Initialize(points, lineRenderer);
    if (auto* handler = _pathTracingGameHandler.get()) handler->PlayOnStartParticleEffect(transform());
}

} // namespace RyxBase::GameTemplates::PathTracingGame::Scripts
