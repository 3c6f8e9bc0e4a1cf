/*
 * One script plays both parts of the puzzle: a draggable shape or a fixed outline, depending on
 * which Initialize method ran. A press enlarges the shape and raises it, dragging keeps it under
 * the pointer, and release looks for a matching outline nearby. A match snaps the shape into place
 * and reports to the current puzzle. A miss shakes it, sends it home and only then lets it be
 * picked up again. isDraggable gates this whole cycle, and the filled flags on both objects keep a
 * pair from being used twice.
 */
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShadowMatchShelfObjectsScript.h"

#include <cmath>
#include <limits>
#include <vector>

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShadowMatchShelfGameManager.h"
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShapePuzzleManager.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace ShapePuzzle {

namespace {
void Play(const PluginManager::AudioClipPtr& clip) {
    if (auto* app = PluginManager::Instance()) app->PlaySound(clip);
}
ShapePuzzleManager* Series() { return ShapePuzzleManager::Instance(); }
} // namespace

// Connects the three drag callbacks to this object's methods. They capture a bare this, so they
// must not be called after the object is gone.
void ShadowMatchShelfObjectsScript::Awake() {
    OnStart = [this](engine::GameObject* g, engine::Vec3 p) { DragStartMethod(g, p); };
    OnDragUpdate = [this](engine::GameObject* g, engine::Vec3 p) { DragUpdateMethod(g, p); };
    OnComplete = [this](engine::GameObject* g, engine::Vec3 p) { DragCompleteMethod(g, p); };
}

engine::Transform* ShadowMatchShelfObjectsScript::GetTransform() { return transform(); }

void ShadowMatchShelfObjectsScript::SwapSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (_popSpriteRenderer && sprite) _popSpriteRenderer->sprite = std::move(sprite);
}

int ShadowMatchShelfObjectsScript::sortingOrder() const { return _popSpriteRenderer ? _popSpriteRenderer->sortingOrder : 0; }

// Stores the resting scale without applying it. Animate, the pick-up and a wrong drop all scale
// relative to _initialScale, so this has to run before any of them.
void ShadowMatchShelfObjectsScript::InitializePop(const ShelfObjectData& data, int order, bool draggable,
                                                  engine::Vec3 initialScale, const std::string& objectName) {
    _shelfObjectData = data;
    if (_popSpriteRenderer) {
        _popSpriteRenderer->sprite = data.popSpriteData.unpoppedSprite;
        _popSpriteRenderer->color = data.color;
    }
    if (_highlightSpriteRenderer) _highlightSpriteRenderer->sprite = data.popSpriteData.unpoppedHighlight;
    SetSortingOrder(order);
    _initialScale = initialScale;
    isDraggable = draggable;
    _shelfObjectType = ShelfObjectType::Pop;
    myObjectName = objectName;
}

// The type set here is what lets a shape accept this object as a drop target. The highlight is
// switched off because an outline has no use for one.
void ShadowMatchShelfObjectsScript::InitializeShadow(const std::shared_ptr<engine::Sprite>& sprite, int order, bool draggable,
                                                     engine::Vec3 initialScale, const std::string& objectName) {
    if (_popSpriteRenderer) _popSpriteRenderer->sprite = sprite;
    SetSortingOrder(order);
    _initialScale = initialScale;
    isDraggable = draggable;
    _shelfObjectType = ShelfObjectType::Outline;
    myObjectName = objectName;
    if (_highlightSpriteRenderer) _highlightSpriteRenderer->gameObject()->SetActive(false);
}

void ShadowMatchShelfObjectsScript::SetScale(engine::Vec3 scale) { transform()->SetLocalScale(scale); }

void ShadowMatchShelfObjectsScript::SetMatchScale(float scale) { _matchScale = {scale, scale, scale}; }

// The highlight always sits one above its sprite, so a held shape at 10 puts its highlight at 11,
// clear of resting shapes at 7 and 8.
void ShadowMatchShelfObjectsScript::SetSortingOrder(int order) {
    if (_popSpriteRenderer) _popSpriteRenderer->sortingOrder = order;
    if (_highlightSpriteRenderer) _highlightSpriteRenderer->sortingOrder = order + 1;
}

void ShadowMatchShelfObjectsScript::Animate() {
    // OutBack overshoots the target a little before settling, which gives the pop.
    engine::DoScale(transform(), _initialScale, 0.2f).SetEase(engine::Ease::OutBack);
    if (auto* series = Series()) Play(series->_spawnSound);
}

void ShadowMatchShelfObjectsScript::OnPointerDown(engine::ui::PointerEventData&) {
    if (!isDraggable) return;
    picked_ = true;
    // Scaled from the resting size and not the current one, so repeated presses do not make the
    // shape grow further.
    engine::DoScale(transform(), _initialScale * 1.35f, pickAnimationDuration);
    SetSortingOrder(10);
    if (auto* series = Series()) Play(series->pickSound);
}

void ShadowMatchShelfObjectsScript::DragUpdateMethod(engine::GameObject*, engine::Vec3 screenPosition) {
    if (!isDraggable) return;
    auto* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vec3 world = camera->ScreenToWorldPoint(screenPosition);
    // Depth is pinned to 0, since the converted point carries the camera's own z.
    transform()->SetPosition({world.x, world.y, 0});
}

void ShadowMatchShelfObjectsScript::OnPointerUp(engine::ui::PointerEventData&) {
    // A press that began while the shape was not ours to move (appearing, shaking) lets go of nothing.
    if (!isDraggable || !picked_) return;
    picked_ = false;
    // This lookup is not a plain query: on success it has already marked both the shape and the
    // outline as filled.
    auto* target = dynamic_cast<ShadowMatchShelfObjectsScript*>(GetInteractableObject(myObjectName));
    if (target) RightDrop(*target);
    else WrongDrop();
}

// Only the nearest object of the same type name within kDropRadius is judged. It must be unfilled
// and of the other kind. If it is a filled outline or a twin shape, the result is null even when a
// free outline lies farther off. For example, a filled match at 0.2 beats an open one at 0.4, and
// the drop counts as wrong.
IInteractable* ShadowMatchShelfObjectsScript::GetInteractableObject(const std::string& typeName) {
    engine::Vec3 here = transform()->position();
    std::vector<engine::Collider2D*> hits;
    engine::Physics2D::OverlapCircle({here.x, here.y}, kDropRadius, engine::ContactFilter2D::NoFilter(), hits);
    ShadowMatchShelfObjectsScript* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto* hit : hits) {
        auto* other = hit ? hit->GetComponent<ShadowMatchShelfObjectsScript>() : nullptr;
        if (!other || other == this || other->GetItemTypeName() != typeName) continue;
        engine::Vec3 p = other->transform()->position();
        float d = std::hypot(p.x - here.x, p.y - here.y);
        if (d < best) best = d, nearest = other;
    }
    if (!nearest || nearest->isFilled_ || nearest->_shelfObjectType == _shelfObjectType) return nullptr;
    // Both flags are set before RightDrop runs, because CheckForCompletion searches for the next
    // unfilled pair straight away.
    nearest->isFilled_ = true;
    isFilled_ = true;
    return nearest;
}

void ShadowMatchShelfObjectsScript::RightDrop(ShadowMatchShelfObjectsScript& outline) {
    engine::Log::Info("Correct");
    // Ends the pick-up scaling, which would otherwise compete with the match scale started below.
    engine::Tweens::Kill(transform());
    transform()->SetPosition(outline.transform()->position());
    transform()->SetRotation(outline.transform()->rotation());
    engine::DoScale(transform(), _matchScale, pickAnimationDuration);
    // Nothing on this path turns it back on, so a placed shape stays where it is.
    isDraggable = false;
    SetSortingOrder(ShadowMatchShelfGameManager::frontObjectSortOrder);
    if (auto* series = Series()) {
        // Progress is counted only through the series' current puzzle; without one the shape still
        // snaps in, but the drop is not counted.
        if (auto* puzzle = series->GetCurrentPuzzle()) puzzle->CheckForCompletion();
        if (auto* victory = Tinyvale::Games::Common::Scripts::VictoryAnimationHandler::Instance())
            victory->SpawnStar(transform()->position());
        Play(series->correctSound);
    }
}

// The kill must come first, or it would also end the tweens started here. The shape shrinks back
// to its resting size while it shakes, and keeps its raised sorting order until it is home.
void ShadowMatchShelfObjectsScript::WrongDrop() {
    engine::Log::Info("Wrong");
    engine::Tweens::Kill(transform());
    StartCoroutine(WrongMethod());
    engine::DoScale(transform(), _initialScale, wrongAnimationDuration);
    if (auto* series = Series()) Play(series->wrongSound);
}

// Dragging stays off through the shake and the way back. Rotation is zeroed first so that the
// punch swings around upright and ends there, even if an earlier shake was cut short.
engine::Routine ShadowMatchShelfObjectsScript::WrongMethod() {
    isDraggable = false;
    co_await engine::NextFrame();
    transform()->SetEulerAngles({0, 0, 0});
    engine::Ref<ShadowMatchShelfObjectsScript> self(this);
    // Elasticity is a fraction here: the swing comes back fully past the start.
    engine::DoPunchRotation(transform(), {0, 0, wrongShakeZvalue}, wrongAnimationDuration, 10, 1.f)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self] {
            if (self) self->BackToOriginalPos(0.25f);
        });
}

// The target is a local position, relative to the spawn point. Order and draggability are restored
// only on arrival, so the shape can't be grabbed on its way; after a miss that is
// wrongAnimationDuration plus 0.25 seconds.
void ShadowMatchShelfObjectsScript::BackToOriginalPos(float duration) {
    engine::Ref<ShadowMatchShelfObjectsScript> self(this);
    engine::DoLocalMove(transform(), originalPosition, duration).OnComplete([self] {
        if (!self) return;
        self->SetSortingOrder(ShadowMatchShelfGameManager::frontObjectSortOrder);
        self->isDraggable = true;
    });
}

} // namespace ShapePuzzle
