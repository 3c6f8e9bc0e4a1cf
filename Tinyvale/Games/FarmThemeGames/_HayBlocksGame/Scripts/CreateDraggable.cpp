/*
 * Turns a press on a tray item into a block that follows the pointer and is then dropped into the
 * grid or shaken and destroyed. _isDragging and InstantiatedObject carry the block from one
 * pointer event to the next, and Release clears both, so a pointer-up and a drop for the same
 * press act on it once. The grid handler hears of the events, but each step also copes without
 * one.
 */
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/CreateDraggable.h"

#include <cmath>
#include <string>

#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/BlockMovementController.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/HayStackGridHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace HayBlocksGame::Scripts {

engine::Vec3 SnapToCells(engine::Vec3 v) { return {std::rint(v.x), std::rint(v.y), 0}; }

namespace {
// Without a main camera the screen position is used as the world position, with z 0.
engine::Vec3 PointerWorld(const engine::ui::PointerEventData& e, float depth) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {e.position.x, e.position.y, 0};
    return cam->ScreenToWorldPoint({e.position.x, e.position.y, depth});
}
} // namespace

void CreateDraggable::OnPointerDown(engine::ui::PointerEventData& e) {
    auto* grid = HayStackGridHandler::Instance();
    // A press from a second finger while a block is in hand keeps the first block.
    if (_isDragging && InstantiatedObject) return;
    engine::Vec3 world = PointerWorld(e, 10);
    engine::GameObject* block = engine::Instantiate(template_, grid && grid->blocksGroup ? grid->blocksGroup.get() : nullptr);
    if (!block) return;
    block->transform()->SetPosition(world);
    block->transform()->SetRotation(engine::Quat::Identity());
    block->name += "_" + std::to_string(_counter);
    ++_counter;
    InstantiatedObject = block;
    _isDragging = true;
    // Taken after the block is placed, so each drag keeps the block's distance from the pointer.
    Offset = block->transform()->position() - world;
    if (grid) grid->onPointerDownEvent.Invoke();
}

void CreateDraggable::OnDrag(engine::ui::PointerEventData& e) {
    if (!_isDragging || !InstantiatedObject) return;
    engine::Vec3 world = PointerWorld(e, 10);
    // A pointer at x 2.4 with no offset puts the block at 2, and at 2.6 it jumps to 3, so a drag
    // moves in whole units.
    InstantiatedObject->transform()->SetPosition(SnapToCells({world.x + Offset.x, world.y + Offset.y, 0}));
    if (auto* grid = HayStackGridHandler::Instance()) grid->onDragEvent.Invoke();
}

void CreateDraggable::OnPointerUp(engine::ui::PointerEventData&) {
    Release();
    if (auto* grid = HayStackGridHandler::Instance()) grid->onPointerUpEvent.Invoke();
}

void CreateDraggable::OnDrop(engine::ui::PointerEventData&) { Release(); }

void CreateDraggable::Release() {
    // Only this item's own press is dropped, once: a release over another tray item reaches that item
    // too, and must not drop (or destroy) the block it made earlier.
    if (!_isDragging) return;
    // Must come before the reset below, because it reads InstantiatedObject.
    CheckAndDrop();
    _isDragging = false;
    InstantiatedObject.Reset();
}

void CreateDraggable::CheckAndDrop() {
    if (!InstantiatedObject) return;
    auto* block = InstantiatedObject->GetComponent<BlockMovementController>();
    if (!block) return;
    block->UpdateSortingLayer();
    if (block->IsValidDropPosition()) {
        block->DropInToTheGrid();
        if (auto* grid = HayStackGridHandler::Instance()) grid->AddToGeneratedList(block);
    } else {
        RemoveTheBlock(InstantiatedObject.get());
    }
}

void CreateDraggable::RemoveTheBlock(engine::GameObject* obj) {
    if (!obj) return;
    // The shake outlives this call and the block may be destroyed meanwhile, so the callback tests
    // a reference instead of holding a raw pointer.
    engine::Ref<engine::GameObject> ref(obj);
    engine::DoShakePosition(obj->transform(), duration, strength, vibrato, randomness, true).OnComplete([ref] {
        if (ref) engine::Destroy(ref.get());
    });
    if (auto* grid = HayStackGridHandler::Instance()) grid->onInCorrectPlacementEvent.Invoke();
}

void CreateDraggable::SetImage(const std::shared_ptr<engine::Sprite>& sprite) {
    if (imageComponent) imageComponent->SetSprite(sprite);
}

} // namespace HayBlocksGame::Scripts
