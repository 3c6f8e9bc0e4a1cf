/*
 * Lets a sticker that is already in the scene be dragged, dropped in a bin or sent back to where
 * it was picked up. PressAt records the starting point, DragTo trails the finger with a short
 * tween, and Release finishes that tween before it raises its event, so CheckAndRespond should run
 * after Release to judge the final position. The isDraggable flag ties these together: deletion
 * clears it, and the return move started by ResetPosition sets it again on completion.
 * SortingGroupUpdater separately moves a sticker between sorting layers and gives it a new order.
 */
#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerController.h"

#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerBookGameHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts {

namespace {
// A container on the hit object itself wins over one on its parent; the search goes no higher, and
// the result is null if neither has one.
StickersContainer* ContainerOf(engine::Collider2D* c) {
    auto* go = c->gameObject();
    if (auto* s = go->GetComponent<StickersContainer>()) return s;
    auto* parent = go->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<StickersContainer>() : nullptr;
}
} // namespace

void StickerController::Awake() {
    Entity::Awake();
    // An animation that is already assigned is kept. The loop doesn't stop at a match, so with
    // several of this id the last one found is used.
    if (!_shrinkAnim)
        for (auto* a : GetComponentsInChildren<engine::TweenAnimation>(true))
            if (a->id == "SpriteScale") _shrinkAnim = engine::Ref<engine::TweenAnimation>(a);
}

void StickerController::Start() {
    auto* cam = engine::Camera::main();
    // The limit lies 1.5 units below the top of the view: a camera at y = 1 with a size of 5 gives
    // 4.5. It is set once and doesn't follow later camera moves.
    maxAllowedY = (cam ? cam->transform()->position().y + cam->orthographicSize : 5.76f) - 1.5f;
}

void StickerController::OnPointerDown(engine::ui::PointerEventData&) { PressAt(); }

void StickerController::OnDrag(engine::ui::PointerEventData& e) {
    auto* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 10});
    // The depth of 10 is only for the conversion; z is set back to 0 so the sticker stays in its
    // plane.
    DragTo({w.x, w.y, 0});
}

void StickerController::OnPointerUp(engine::ui::PointerEventData&) { Release(); }

void StickerController::PressAt() {
    if (!isDraggable) return;
    // Taken on the press, before any follow move starts, so a return goes to the place where this
    // drag began.
    _initialPos = transform()->localPosition();
    onPointerDownEvent.Invoke();
}

void StickerController::DragTo(engine::Vec3 world) {
    if (!isDraggable) return;
    // One follow move at a time: a move left running from an earlier step would pull the sticker
    // back towards where the finger was.
    move_.Kill();
    move_ = engine::DoMove(transform(), {world.x, world.y, 0}, kFollowSeconds).SetEase(engine::Ease::OutBack);
    onDragEvent.Invoke();
}

void StickerController::Release() {
    // The sticker lands where the finger let go, not where its last follow move had got to.
    move_.Kill(true);
    // Stops whatever other tweens still run on the transform. It comes after the follow move has
    // been completed, since stopping that one here first could leave the sticker short of the
    // finger.
    engine::Tweens::Kill(transform());
    onPointerUpEvent.Invoke();
}

bool StickerController::IsAValidDropPosition(engine::Vec3 position) const {
    auto* c = _touchCollider2D.get();
    float half = c ? c->bounds().extents.y : 0.f;
    // Half the touch collider's height is added so the upper edge counts, not the centre: with a
    // limit of 3.5 and a half height of 1, y must be below 2.5. With no collider the centre is
    // used.
    return position.y + half < maxAllowedY;
}

void StickerController::CheckAndRespond() {
    if (!isDraggable) return;
    engine::Vec3 at = transform()->position();
    if (!IsAValidDropPosition(at)) {
        engine::Tweens::Kill(transform());
        engine::DoMove(transform(), _initialPos, 0.5f).SetEase(engine::Ease::Linear);
        return;
    }
    auto* c = _touchCollider2D.get();
    if (!c) return;
    auto b = c->bounds();
    for (auto* hit : engine::Physics2D::OverlapBoxAll({at.x, at.y}, {b.extents.x * 2, b.extents.y * 2}, 0)) {
        auto* container = ContainerOf(hit);
        // Hits without a container, or with another tag, are passed over. The return after the
        // first bin keeps overlapping bins from handling the same sticker twice.
        if (container && container->tagToCompare == deleteTag) {
            container->onHandleInteraction.Invoke(transform());
            RespondToDelete();
            return;
        }
    }
}

void StickerController::RespondToDelete() {
    if (_shrinkAnim) _shrinkAnim->Restart();
    // With the flag cleared, PressAt, DragTo and CheckAndRespond return early, so the shrinking
    // sticker can't be picked up or deleted again. The object itself is not destroyed here.
    isDraggable = false;
    SetColliderActive(false);
}

void StickerController::OnTappedOnSticker() {
    if (auto* game = StickerBookGameHandler::Instance()) game->onTappedOnSticker.Invoke();
}

void StickerController::ResetPosition(float duration) {
    // Must come before the new tweens, because it would stop the punch and the return move as
    // well.
    engine::Tweens::Kill(transform());
    engine::DoPunchRotation(transform(), {0, 0, 30}, 0.5f, 10, 5).SetEase(engine::Ease::InOutSine);
    HandleMovementAndScale(duration);
}

void StickerController::HandleMovementAndScale(float moveDuration) {
    // The callback holds a reference it can test, as the sticker may be gone by the time the move
    // ends. Dragging is allowed again only at that point.
    engine::Ref<StickerController> self(this);
    engine::DoLocalMove(transform(), _initialPos, moveDuration).SetEase(engine::Ease::InOutSine).OnComplete([self] {
        if (self) self->isDraggable = true;
    });
}

void SortingGroupUpdater::Start() {
    _sortingGroup = engine::Ref<engine::SortingGroup>(GetComponent<engine::SortingGroup>());
    // The starting layer is remembered here so the two methods that restore it have something to
    // go back to.
    if (_sortingGroup) _mySortingLayer = _sortingGroup->sortingLayerName();
}

// Changes the layer and leaves the order number alone; UpdateTheSortingGroup or ResetSortingGroup
// undoes it.
void SortingGroupUpdater::SetTopSortingGroup() {
    if (_sortingGroup) _sortingGroup->SetSortingLayerName("Midground");
}

void SortingGroupUpdater::UpdateTheSortingGroup() {
    if (!_sortingGroup) return;
    // The new order puts the sticker above earlier ones once it is back in its own layer. Without
    // a game handler only the layer is restored.
    if (StickerBookGameHandler::Instance()) _sortingGroup->sortingOrder = StickerBookGameHandler::UpdateSortingGroup();
    _sortingGroup->SetSortingLayerName(_mySortingLayer);
}

// Returns to the starting layer with the order unchanged, so the sticker keeps its earlier place
// among the others.
void SortingGroupUpdater::ResetSortingGroup() {
    if (_sortingGroup) _sortingGroup->SetSortingLayerName(_mySortingLayer);
}

} // namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts
