#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/LineGeometry.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Motion.h"

namespace engine {
class LineRenderer;
class Sprite;
class SpriteRenderer;
class TrailRenderer;
} // namespace engine

namespace RyxBase::GameTemplates::PathTracingGame::Scripts {

class PathTracingGameHandler;

// Stored in template data: the values must not change.
enum class RotationType { NoRotation = 0, RotateWithPath = 1, LimitedRotation = 2 };

// A heading turned so that a character never goes upside down: headings pointing left are turned half
// round and the character is mirrored instead.
struct LimitedTurn {
    float angle = 0;     // degrees about z
    bool mirrored = false;
};
LimitedTurn LimitedRotation(float headingDegrees);

// A character that runs along a drawn line on a smooth path through its points, filling the line behind
// it ("_FillingValue" from 0 to -1), and goes away with the line 1.5 s after it reaches the end. It sits
// on a child of the character's root object.
class TracingCharacterController : public engine::Component {
public:
    static constexpr float kRemoveDelay = 1.5f;

    // Template data.
    float speed = 3.f;
    RotationType rotationType = RotationType::NoRotation;
    float scaleSpeed = 5.f;
    engine::BindableEvent<> onReachingEnd;

    virtual void Initialize(const std::vector<engine::Vec3>& points, engine::LineRenderer* lineRenderer);
    void CreatePath(const std::vector<engine::Vec3>& points);
    // For an animation event at the end: the end sparkles at the character.
    void OnEndAnimation();

    void Update() override;

    float distanceTravelled = 0;
    float totalDistance = 0;
    bool isInitialized = false;
    bool isEndReached = false;
    float angle = 0;
    engine::Vec3 direction;
    engine::Vec3 targetScale{1, 1, 1};
    const engine::SmoothPath& path() const { return _path; }
    engine::LineRenderer* line() const;

protected:
    engine::GameObject* Root() const;
    engine::Ref<PathTracingGameHandler> _pathTracingGameHandler;

private:
    engine::Routine Destroy();
    void Turn(float dt);

    engine::SmoothPath _path;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Vec3 _initScale{1, 1, 1};
};

// A runner shown with a picked sprite that leaves a trail in a picked colour gradient.
class SpriteTracingCharacterController : public TracingCharacterController {
public:
    engine::Ref<engine::SpriteRenderer> characterSpriteRenderer;
    engine::Ref<engine::TrailRenderer> trail;

    void SetCharacterVisuals(std::shared_ptr<engine::Sprite> characterSprite, const std::vector<engine::LineColorKey>& color);
    void Initialize(const std::vector<engine::Vec3>& points, engine::LineRenderer* lineRenderer,
                    std::shared_ptr<engine::Sprite> sprite, const std::vector<engine::LineColorKey>& gradient);
    using TracingCharacterController::Initialize;
};

// A runner with its own animation (a walk) and trail, as built in its template.
class AnimatedTracingCharacterController : public TracingCharacterController {
public:
    engine::Ref<engine::TrailRenderer> trail;

    void InitializeCharacter(const std::vector<engine::Vec3>& points, engine::LineRenderer* lineRenderer);
};

} // namespace RyxBase::GameTemplates::PathTracingGame::Scripts
