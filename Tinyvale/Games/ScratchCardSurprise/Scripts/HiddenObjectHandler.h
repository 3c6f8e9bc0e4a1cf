#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

// A character under the cover: revealed with a burst, a chime and its clip once every probe has been
// scratched, then it leaves (or, with `_waitUntilClicked`, dances until it is tapped).
class HiddenObjectHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> _character;
    engine::Ref<engine::SpriteRenderer> _coverSpriteRenderer;
    engine::Ref<engine::Transform> _collidersParent;
    std::string _animationClip;
    float _animationLength = 1; // seconds of `_animationClip`
    bool _waitUntilClicked = false;

    bool isHit = false;
    bool isIndicatorsSpawned = false;
    bool isComplete = false;
    bool isAnimating = false;

    void RemoveColliderFromList(engine::Collider2D* col);
    void CheckComplete();
    void PlayExitAnimation();
    void StartDestroyRoutine();
    size_t probesLeft() const { return _colliderList.size(); }
    bool leaving() const { return leaving_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DestroyRoutine();
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Collider2D> _finishCollider;
    std::vector<engine::Ref<engine::Collider2D>> _colliderList;
    bool leaving_ = false;
    bool destroyRoutineStarted_ = false;
};

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
