/*
 * Cuts the visible screen into whole-unit cells and records which box lies in which cell. Awake
 * sets the bounds and builds the empty grid, and the lookups depend on both. World coordinates
 * become grid indexes through OffsetXIndex and OffsetYIndex. The stack methods share stackBlocks,
 * whose blocks are tested, taken off the grid, sent back or dropped as one group. Blocks dropped
 * from the tray are also kept in _generatedBlocks, so that the delete button can destroy them, and
 * the first of them leads to the second tutorial hint.
 */
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/HayStackGridHandler.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/BlockMovementController.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/CreateDraggable.h"
#include "core/ButtonExtended.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace HayBlocksGame::Scripts {

namespace {
// Holds the handler that woke last; Instance() returns null before the first Awake and after that
// handler is destroyed.
engine::Ref<HayStackGridHandler> s_instance;

std::string V2(engine::Vec2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }
} // namespace

HayStackGridHandler* HayStackGridHandler::Instance() { return s_instance.get(); }

void HayStackGridHandler::Awake() {
    s_instance = this;
    SetUpField();
    IsSafeAreaCoversTheScreen();
    if (deleteButton) {
        // Leaves clearing the field as the button's one action, even if listeners were attached
        // before.
        deleteButton->onClick.RemoveAllListeners();
        deleteButton->onClick.AddListener(this, [this] { RemoveAllBlocksFromGrid(); });
    }
    if (toShowAds && viewPortPanel) {
        engine::Vec2 max = viewPortPanel->offsetMax();
        // Just the y part is replaced; the panel keeps its right edge.
        viewPortPanel->SetOffsetMax({max.x, viewPortPanelOffset});
    }
}

void HayStackGridHandler::Start() {
    StartTutorial();
    if (tutorial) {
        engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler> hand = tutorial;
        onPointerDownEvent.AddListener(this, [hand] { if (hand) hand->HideTutorial(); });
    }
}

void HayStackGridHandler::OnDestroy() {
    // A newer handler may have taken the slot already, and the old one's destruction must not
    // clear it.
    if (s_instance.get() == this) s_instance.Reset();
}

void HayStackGridHandler::SetUpField() {
    engine::Camera* cam = engine::Camera::main();
    // Fallback for a missing camera: a screen centred on the world origin.
    engine::Vec3 lo{-ScreenBoundsManager::GetScreenHalfWidth(), -ScreenBoundsManager::GetScreenHalfHeight(), 0};
    engine::Vec3 hi{-lo.x, -lo.y, 0};
    if (cam) {
        lo = cam->ScreenToWorldPoint({0, 0, 0.3f});
        hi = cam->ScreenToWorldPoint({static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight()), 0.3f});
    }
    _screenLeft = lo.x;
    _screenBottom = lo.y;
    _screenRight = hi.x;
    _screenTop = hi.y;
    // Truncation toward zero; the right three units are the tray's.
    leftBound = static_cast<int>(_screenLeft) + leftOffset;
    rightBound = static_cast<int>(_screenRight) - 3 - rightOffset;
    topBound = static_cast<int>(_screenTop) - topOffset;
    bottomBound = static_cast<int>(_screenBottom) - bottomOffset;
    MakeEmptyGrid();
    _generatedBlocks.clear();
}

void HayStackGridHandler::MakeEmptyGrid() {
    // With leftBound -9 and rightBound 6 this gives 6 + 9 + 1 = 16 columns, indexes 0 to 15. The
    // sum counts the cells correctly while leftBound is zero or less, and the same holds for
    // bottomBound and the rows.
    int cols = rightBound + std::abs(leftBound) + 1;
    int rows = topBound + std::abs(bottomBound) + 1;
    // A negative count would turn into a huge size_t in the assign below; zero gives a grid in
    // which every bounds check fails.
    if (cols < 0) cols = 0;
    if (rows < 0) rows = 0;
    _gridElements.assign(static_cast<size_t>(cols), std::vector<engine::Ref<engine::GameObject>>(static_cast<size_t>(rows)));
}

// Shifts a world x to a grid index: with leftBound -9, x -9 becomes 0 and x 6 becomes 15.
int HayStackGridHandler::OffsetXIndex(int x) const { return x + std::abs(leftBound); }
int HayStackGridHandler::OffsetYIndex(int y) const { return y + std::abs(bottomBound); }

// Takes grid indexes, not world units, so shift world positions with the two offset methods first.
bool HayStackGridHandler::IsMyPositionInArrayBounds(int x, int y) const {
    if (_gridElements.empty()) return false;
    return x >= 0 && y >= 0 && x < Columns() && y < Rows();
}

// False means either an empty cell or one outside the grid; use IsMyPositionInArrayBounds to tell
// them apart.
bool HayStackGridHandler::HasTheGridElement(int row, int col) const { return GetTheGridElement(row, col) != nullptr; }

engine::GameObject* HayStackGridHandler::GetTheGridElement(int row, int col) const {
    // Upper ends are checked too: a caller's slip must not read past the field.
    if (!IsMyPositionInArrayBounds(row, col)) return nullptr;
    return _gridElements[static_cast<size_t>(row)][static_cast<size_t>(col)].get();
}

void HayStackGridHandler::SetTheGridElement(int newRow, int newCol, engine::GameObject* box) {
    if (!IsMyPositionInArrayBounds(newRow, newCol)) {
        engine::Log::Warning("HayBlocks: a box was entered outside the field; ignored");
        return;
    }
    // Replaces whatever the cell held, so a caller that must not overwrite another box has to look
    // first.
    _gridElements[static_cast<size_t>(newRow)][static_cast<size_t>(newCol)] = box;
}

void HayStackGridHandler::RemoveTheTracks(int row, int col) {
    // Silent, unlike SetTheGridElement, because a box that was never entered has indexes of -1 and
    // may be passed here.
    if (!IsMyPositionInArrayBounds(row, col)) return;
    _gridElements[static_cast<size_t>(row)][static_cast<size_t>(col)].Reset();
}

// Takes world units with both ends included, so bounds of -9 and 6 accept 16 values of x, matching
// the number of columns.
bool HayStackGridHandler::IsThePositionInGrid(int x, int y) const {
    return x >= leftBound && x <= rightBound && y >= bottomBound && y <= topBound;
}

void HayStackGridHandler::SetUpStackBlocks() { stackBlocks.clear(); }

// Each block is kept once, in the order added. That order matters, because SetStackFall walks the
// list from the back.
void HayStackGridHandler::AddTheBlockToStack(BlockMovementController* block) {
    for (auto& b : stackBlocks)
        if (b.get() == block) return;
    stackBlocks.emplace_back(block);
}

// One blocked member refuses the whole stack. Destroyed blocks are skipped, and an empty stack
// counts as valid.
bool HayStackGridHandler::IsTheDropIsValid() const {
    for (auto& b : stackBlocks)
        if (b && !b->IsMyNewPositionIsValidPosition()) return false;
    return true;
}

// Empties the cells that the stack's boxes were entered in, so the blocks don't collide with their
// own old places. The boxes keep their stored indexes; just the grid forgets them.
void HayStackGridHandler::RemoveAllTracks() {
    for (auto& b : stackBlocks) {
        if (!b) continue;
        for (auto& box : b->boxes)
            if (box) RemoveTheTracks(box->myRow, box->myCol);
    }
}

void HayStackGridHandler::RevertTheStackMovement() {
    for (auto& b : stackBlocks)
        if (b) b->GoBackToInitialPosition();
}

// Works on a copy, so a drop that changes stackBlocks cannot invalidate the iterators. The
// relative-move flag is cleared before each drop, so the block starts falling on its own.
void HayStackGridHandler::SetStackFall() {
    // The picked block (last) falls first, then the ones that rode on it.
    auto stack = stackBlocks;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (!*it) continue;
        (*it)->toMoveRelatively = false;
        (*it)->DropInToTheGrid();
    }
}

bool HayStackGridHandler::IsTheBoxPresentInTheStack(const engine::GameObject* box) const {
    if (!box) return false;
    for (auto& b : stackBlocks)
        if (b && b->HasTheBox(box)) return true;
    return false;
}

// Puts each block on whole units, by a different rule from SnapToCells. On x the nearest unit wins
// and a half goes down, so 3.5 becomes 3 and 3.6 becomes 4. On y the value is always floored, so
// 3.9 becomes 3 and a block is never lifted.
void HayStackGridHandler::SnapAllTheBlocks() {
    for (auto& b : stackBlocks) {
        if (!b) continue;
        engine::Vec3 p = b->transform()->position();
        float fx = std::floor(p.x);
        p.x = p.x > fx + 0.5f ? fx + 1 : fx;
        p.y = std::floor(p.y);
        b->transform()->SetPosition(p);
    }
}

void HayStackGridHandler::RemoveAllBlocksFromGrid() {
    if (auto* pm = PluginManager::Instance()) pm->PlayButtonClickSound();
    // The bounds stay as they are, so the new grid has the same size with every cell empty.
    MakeEmptyGrid();
    stackBlocks.clear();
    // Cleared blocks are destroyed, not just hidden: hidden ones would pile up for the whole visit.
    for (auto& b : _generatedBlocks)
        if (b) engine::Destroy(b->gameObject());
    _generatedBlocks.clear();
    engine::Log::Info("HayBlocks: the field was cleared");
}

// Writes one log line per cell, so a field of 16 by 11 gives 176 lines.
void HayStackGridHandler::ShowGridElements() const {
    for (int r = 0; r < Columns(); ++r)
        for (int c = 0; c < Rows(); ++c) {
            auto* go = _gridElements[static_cast<size_t>(r)][static_cast<size_t>(c)].get();
            if (go) engine::Log::Debug(go->name + " => " + std::to_string(r) + " ," + std::to_string(c));
            else engine::Log::Debug(std::to_string(r) + " ," + std::to_string(c) + " => null");
        }
}

int HayStackGridHandler::OccupiedCells() const {
    int n = 0;
    for (auto& column : _gridElements)
        for (auto& cell : column)
            if (cell) ++n;
    return n;
}

// Builds one tray item per blocksData entry and makes its animation start when the panel's ends.
// Each call adds a new set of items to the panel. An item that lacks CreateDraggable is logged and
// left unconfigured, and the loop goes on.
void HayStackGridHandler::InitializeTheUI() {
    if (!itemsPanel || itemTemplate.empty()) {
        engine::Log::Error("HayBlocks: set the tray's panel, item template and block list first");
        return;
    }
    if (blocksData.empty()) {
        engine::Log::Error("HayBlocks: add the block templates first");
        return;
    }
    auto* panelAnim = itemsPanel->gameObject()->GetComponent<engine::TweenAnimation>();
    // Otherwise a second call would leave the earlier listeners in place and start those
    // animations again.
    if (panelAnim) panelAnim->onComplete.RemoveAllListeners();
    for (size_t i = 0; i < blocksData.size(); ++i) {
        engine::GameObject* item = engine::Instantiate(itemTemplate, itemsPanel.get());
        if (!item) continue;
        auto* draggable = item->GetComponent<CreateDraggable>();
        if (!draggable) {
            engine::Log::Error("HayBlocks: a tray item has no CreateDraggable");
            continue;
        }
        draggable->template_ = blocksData[i].blockTemplate;
        draggable->SetImage(blocksData[i].blockSprite);
        auto* itemAnim = item->GetComponent<engine::TweenAnimation>();
        if (panelAnim && itemAnim) {
            std::string id = "Hay" + std::to_string(i);
            itemAnim->SetId(id);
            // The id, such as Hay0 for the first entry, is captured by value because the local
            // string is gone when the panel finishes.
            panelAnim->onComplete.AddListener(this, [id] { engine::TweenAnimation::PlayById(id); });
            engine::Log::Debug(std::string("HayBlocks: tray animation has completion ") + (panelAnim->hasOnComplete ? "True" : "False"));
        }
    }
}

void HayStackGridHandler::StartTutorial() {
    if (!tutorial || !tutoriaStartTransform) return;
    _tutorialHand1.handTutorialType = RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialType::Drag;
    _tutorialHand1.fromPositionTransform = tutoriaStartTransform;
    // The hand drags from the tray-side start point to this handler's own position.
    _tutorialHand1.toPositionTransform = transform();
    _tutorialHand1.duration = 1;
    tutorial->PlayTutorial(_tutorialHand1);
}

void HayStackGridHandler::PlayNextTutorial(engine::Transform* fromTransform, engine::Transform* toTransform) {
    if (!tutorial) return;
    _tutorialHand2.handTutorialType = RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialType::Drag;
    _tutorialHand2.fromPositionTransform = fromTransform;
    _tutorialHand2.toPositionTransform = toTransform;
    _tutorialHand2.duration = 1;
    tutorial->PlayTutorial(_tutorialHand2);
}

// Records the block for later clearing, then deals with the hint. Until the flag falls, each new
// block gets a listener; the first one placed plays the second hint, and the listeners of the
// others then do nothing.
void HayStackGridHandler::AddToGeneratedList(BlockMovementController* block) {
    _generatedBlocks.emplace_back(block);
    if (!_toPlayTutorial) {
        HideTutorial();
        return;
    }
    auto* dest = engine::GameObject::Create("Tutorial Destination", transform());
    engine::Vec3 p = transform()->position();
    dest->transform()->SetPosition({p.x + (p.x - 2), p.y, p.z});
    engine::Ref<BlockMovementController> ref(block);
    engine::Ref<engine::Transform> to(dest->transform());
    // This catches placements signalled after this call, so it has to be attached before the block
    // comes to rest.
    block->onBlockPlaced.AddListener(this, [this, ref, to] {
        if (_toPlayTutorial && ref) PlayNextTutorial(ref->transform(), to.get());
        _toPlayTutorial = false;
    });
}

void HayStackGridHandler::HideTutorial() {
    if (tutorial) tutorial->HideTutorial();
    // Also cancels a second hint that is still waiting, since its listener tests this flag.
    _toPlayTutorial = false;
}

void HayStackGridHandler::SetBlocksParent(engine::GameObject* objToSet) {
    if (objToSet && blocksGroup) objToSet->transform()->SetParent(blocksGroup.get(), true);
}

// Logs the safe area and compares its width with the screen's; the height is logged but does not
// affect the result.
bool HayStackGridHandler::IsSafeAreaCoversTheScreen() const {
    engine::Rect safe = engine::Screen::safeArea();
    engine::Camera* cam = engine::Camera::main();
    engine::Vec2 mn{safe.x, safe.y}, mx{safe.x + safe.width, safe.y + safe.height};
    if (cam) {
        engine::Vec3 a = cam->ScreenToWorldPoint({mn.x, mn.y, 0});
        engine::Vec3 b = cam->ScreenToWorldPoint({mx.x, mx.y, 0});
        mn = {a.x, a.y};
        mx = {b.x, b.y};
    }
    float width = mx.x - mn.x, height = mx.y - mn.y;
    engine::Log::Debug("Safe Area in World Units:");
    engine::Log::Debug("Min: " + V2(mn));
    engine::Log::Debug("Max: " + V2(mx));
    engine::Log::Debug("Width: " + std::to_string(width));
    engine::Log::Debug("Height: " + std::to_string(height));
    engine::Log::Debug("Center: " + V2({(mn.x + mx.x) / 2, (mn.y + mx.y) / 2}));
    engine::Log::Debug("ActualWidth : " + std::to_string(ScreenBoundsManager::GetScreenWidth()));
    engine::Log::Debug("ActualHeight : " + std::to_string(ScreenBoundsManager::GetScreenHeight()));
    // The tolerance absorbs float rounding from the conversion to world units.
    return std::abs(width - ScreenBoundsManager::GetScreenWidth()) < 1e-3f;
}

} // namespace HayBlocksGame::Scripts
