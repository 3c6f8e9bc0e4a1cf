/*
 * Makes a block fall through the grid, settle into cells, and carry the blocks above it when it is
 * lifted. A fall steps down until a box meets the floor or a filled cell, then snaps back up and
 * registers each box with the grid. Those registered cells are what a later lift uses to find the
 * blocks on top, which then follow their carrier frame by frame until they land or go back. The
 * validity tests compare box positions with the same grid, and its stack list decides which block
 * answers for a move.
 */
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/BlockMovementController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/HayStackGridHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace HayBlocksGame::Scripts {

namespace {
HayStackGridHandler* Grid() { return HayStackGridHandler::Instance(); }
int FloorI(float v) { return static_cast<int>(std::floor(v)); }
int CeilI(float v) { return static_cast<int>(std::ceil(v)); }

// Whether this landing speaks for its move: the picked block of the stack, or a block that is in no stack
// (from the tray). Blocks that rode on the picked one land quietly.
bool LeadsItsMove(const HayStackGridHandler& g, const BlockMovementController* block) {
    // The picked block is last in the list, because UpdateStackPositions adds a block only after
    // those above it.
    if (g.stackBlocks.empty() || g.stackBlocks.back().get() == block) return true;
    for (auto& b : g.stackBlocks)
        if (b.get() == block) return false;
    return true;
}
} // namespace

void BlockMovementController::Start() { InitScale = transform()->lossyScale(); }

std::vector<engine::Transform*> BlockMovementController::BoxTransforms() const {
    std::vector<engine::Transform*> out;
    if (!boxesParent) return out;
    for (int i = 0; i < boxesParent->childCount(); ++i) out.push_back(boxesParent->GetChild(i));
    return out;
}

void BlockMovementController::DropInToTheGrid() {
    // This must be set before the routine starts, since the routine runs only while it holds.
    // Stopping the old routine keeps two falls from moving one block.
    IsMovable = true;
    StopCoroutine(fall_);
    fall_ = StartCoroutine(FallRoutine());
    if (auto* g = Grid()) g->onDropEvent.Invoke();
}

engine::Routine BlockMovementController::FallRoutine() {
    float m = 1;
    while (IsMovable) {
        // The factor grows per second and long frames are cut into steps of at most half a cell, so the
        // block lands in the same cell whatever the frame rate.
        float dt = engine::Time::deltaTime();
        float distance = dt * fallSpeed * m;
        m += kFallGrowthPerSecond * dt;
        // If kMaxFallStep is 0.5, a distance of 1.2 becomes three steps of 0.4. Without the cut,
        // one long frame could carry a block right through a filled cell.
        int steps = std::max(1, static_cast<int>(std::ceil(distance / kMaxFallStep)));
        float step = distance / static_cast<float>(steps);
        for (int i = 0; i < steps && IsMovable; ++i) {
            engine::Vec3 p = transform()->position();
            transform()->SetPosition({p.x, p.y - step, p.z});
            if (CheckValid()) continue;
            IsMovable = false;
            engine::Vec3 q = transform()->position();
            // The last step entered a cell that is taken, so y is rounded up to the free one
            // above: stopped at 2.7, the block rests at 3.
            transform()->SetPosition({std::floor(q.x), std::ceil(q.y), 0});
            RegisterBlock();
            auto* g = Grid();
            if (g && LeadsItsMove(*g, this)) {
                PlayDust();
                engine::Log::Info("HayBlocks: a block rests at (" + std::to_string(static_cast<int>(transform()->position().x)) + ", " +
                                  std::to_string(static_cast<int>(transform()->position().y)) + "), " + std::to_string(g->OccupiedCells()) +
                                  " cells filled");
            }
            onBlockPlaced.Invoke();
        }
        if (!IsMovable) break;
        co_await engine::NextFrame{};
    }
}

engine::Routine BlockMovementController::RelativeFallRoutine() {
    while (toMoveRelatively) {
        // The offset was measured at the press, so the block keeps its place relative to its
        // carrier throughout the drag.
        if (_relativeObj) transform()->SetPosition(_relativeObj->position() + offset);
        co_await engine::NextFrame{};
    }
}

// Looks at the cell each box's lower-left corner is in. There is no upper limit, so a block may
// fall in from above the field; without a grid the answer is false, which ends a fall at once.
bool BlockMovementController::CheckValid() const {
    auto* g = Grid();
    if (!g) return false;
    for (auto* box : BoxTransforms()) {
        engine::Vec3 p = box->position();
        if (p.x > static_cast<float>(g->rightBound) || p.x < static_cast<float>(g->leftBound) || p.y < static_cast<float>(g->bottomBound))
            return false;
        if (g->HasTheGridElement(g->OffsetXIndex(FloorI(p.x)), g->OffsetYIndex(FloorI(p.y)))) return false;
    }
    return true;
}

void BlockMovementController::RegisterBlock() {
    auto* g = Grid();
    if (!g) return;
    for (auto* box : BoxTransforms()) {
        engine::Vec3 p = box->position();
        // Here row counts along x and col along y, so the cell above a box is col + 1.
        int row = g->OffsetXIndex(FloorI(p.x)), col = g->OffsetYIndex(FloorI(p.y));
        g->SetTheGridElement(row, col, box->gameObject());
        if (auto* b = box->gameObject()->GetComponent<Box>()) b->SetIndexes(row, col);
    }
    // Ends the following routine, or it would pull the landed block back to its carrier on the
    // next frame.
    toMoveRelatively = false;
    _relativeObj.Reset();
    if (LeadsItsMove(*g, this)) g->onDropEvent.Invoke();
    ResetSortingLayer();
}

void BlockMovementController::UpdateStackPositions() {
    auto* g = Grid();
    if (!g) return;
    initialPosition = transform()->position();
    for (auto& box : boxes) {
        // Negative indexes mark a box that has no cell, so there is nothing to look up above it.
        if (!box || box->myRow < 0 || box->myCol < 0) continue;
        int row = box->myRow, col = box->myCol + 1;
        if (!g->IsMyPositionInArrayBounds(row, col)) continue;
        engine::GameObject* above = g->GetTheGridElement(row, col);
        if (!above) continue;
        auto* owner = above->GetComponentInParent<BlockMovementController>();
        // In a tall block such as Ell, the box above is often the block's own and must not make it
        // carry itself.
        if (!owner || owner == this) continue;
        owner->offset = owner->transform()->position() - transform()->position();
        owner->_relativeObj = transform();
        owner->toMoveRelatively = true;
        // The recursion lets each carried block collect its own riders, so a whole tower follows,
        // each block tied to the one beneath it.
        owner->UpdateStackPositions();
        owner->StartCoroutine(owner->RelativeFallRoutine());
    }
    g->AddTheBlockToStack(this);
    UpdateSortingLayer();
}

void BlockMovementController::UpdateStack() {
    if (auto* g = Grid()) g->SetStackFall();
}

bool BlockMovementController::IsMyNewPositionIsValidPosition() const {
    auto* g = Grid();
    if (!g || !IsMyBoxInGrid()) return false;
    for (auto* box : BoxTransforms()) {
        engine::Vec3 p = box->position();
        engine::GameObject* there = g->GetTheGridElement(g->OffsetXIndex(FloorI(p.x)), g->OffsetYIndex(FloorI(p.y)));
        if (!there) continue;
        // The moving blocks are still listed in their old cells, so their own boxes don't count as
        // obstacles; a box of any other block does.
        if (HasTheBox(there) || g->IsTheBoxPresentInTheStack(there)) continue;
        return false;
    }
    return true;
}

bool BlockMovementController::IsMyBoxInGrid() const {
    auto* g = Grid();
    if (!g) return false;
    for (auto* box : BoxTransforms()) {
        engine::Vec3 p = box->position();
        int x = FloorI(p.x), y = CeilI(p.y);
        if (x < g->leftBound || x > g->rightBound || y < g->bottomBound || y > g->topBound) return false;
    }
    return true;
}

bool BlockMovementController::IsValidDropPosition() const {
    auto* g = Grid();
    if (!g) return false;
    auto all = BoxTransforms();
    for (auto* box : all) {
        engine::Vec3 p = box->position();
        // Rounding y up tests the higher of the two rows a box straddles: at 2.4 that is row 3.
        // Unlike the test above, a filled cell here refuses the drop whoever owns it.
        int x = FloorI(p.x), y = CeilI(p.y);
        if (x < g->leftBound || x > g->rightBound || y < g->bottomBound || y > g->topBound) return false;
    }
    for (auto* box : all) {
        engine::Vec3 p = box->position();
        if (g->HasTheGridElement(g->OffsetXIndex(FloorI(p.x)), g->OffsetYIndex(CeilI(p.y)))) return false;
    }
    return true;
}

bool BlockMovementController::HasTheBox(const engine::GameObject* box) const {
    if (!box) return false;
    for (auto* t : BoxTransforms())
        if (t->gameObject() == box) return true;
    return false;
}

bool BlockMovementController::IsStacked(int row, int col) const {
    auto* g = Grid();
    return g && g->HasTheGridElement(row, col);
}

void BlockMovementController::GoBackToInitialPosition() {
    // Returns to where the block stood when the stack was gathered. The grid's cells aren't
    // touched here.
    transform()->SetPosition(initialPosition);
    toMoveRelatively = false;
}

void BlockMovementController::PlayDust() {
    if (dustParticles) dustParticles->Play();
}

void BlockMovementController::UpdateSortingLayer() {
    // Lifts the moving block's picture over those at rest, which are at 0; landing sets it back.
    if (mySprite) mySprite->sortingOrder += 1;
}

void BlockMovementController::ResetSortingLayer() {
    if (mySprite) mySprite->sortingOrder = 0;
}

} // namespace HayBlocksGame::Scripts
