/*
 * Turns a press, drag and release into a move of a placed block and whatever rests on it. The
 * press records the finger's offset and gathers the stack; dragging moves only the pressed block,
 * as the others follow it by their own routine. The release asks the grid whether the drop fits,
 * then either lets the stack fall or sends it back.
 */
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/BlockInputHandler.h"

#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/BlockMovementController.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/CreateDraggable.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/HayStackGridHandler.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace HayBlocksGame::Scripts {

void BlockInputHandler::Start() { Cache(); }

void BlockInputHandler::Cache() {
    if (!_camera) _camera = engine::Camera::main();
    if (!_blockMovement) _blockMovement = GetComponent<BlockMovementController>();
}

void BlockInputHandler::OnPointerDown(engine::ui::PointerEventData& e) {
    // Repeated here so that a press still finds the camera and movement component if they weren't
    // there at Start.
    Cache();
    auto* grid = HayStackGridHandler::Instance();
    // A falling block is not picked up: its release would start a second fall beside the first.
    if (!_blockMovement || !grid || _blockMovement->IsMovable || IsDragging) return;
    IsDragging = true;
    engine::Vec3 world = _camera ? _camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : engine::Vec3{};
    engine::Vec3 p = transform()->position();
    // Keeping the distance between block and finger stops the block from jumping to the finger on
    // the first drag.
    _offset = {p.x - world.x, p.y - world.y};
    grid->SetUpStackBlocks();
    _blockMovement->UpdateStackPositions();
    grid->onPointerDownEvent.Invoke();
}

void BlockInputHandler::OnDrag(engine::ui::PointerEventData& e) {
    if (!IsDragging) return;
    // A position of exactly zero on both axes doesn't move the block, though the drag event is
    // still sent.
    if (e.position.x != 0 || e.position.y != 0) {
        engine::Vec3 world = _camera ? _camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : engine::Vec3{};
        transform()->SetPosition(SnapToCells({world.x + _offset.x, world.y + _offset.y, 0}));
    }
    if (_blockMovement) _blockMovement->onBlockDragged.Invoke();
}

void BlockInputHandler::OnPointerUp(engine::ui::PointerEventData&) {
    if (!IsDragging) return; // the press was ignored
    IsDragging = false;
    auto* grid = HayStackGridHandler::Instance();
    if (!grid || !_blockMovement) return;
    if (grid->IsTheDropIsValid()) {
        grid->RemoveAllTracks();
        _blockMovement->UpdateStack();
    } else {
        grid->RevertTheStackMovement();
        _blockMovement->PlayDust();
        grid->onInCorrectPlacementEvent.Invoke();
    }
    grid->onPointerUpEvent.Invoke();
    _blockMovement->onBlockTapped.Invoke();
}

} // namespace HayBlocksGame::Scripts
