#pragma once
#include <string>
#include <vector>

#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/Box.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"

class ButtonExtended;
namespace engine::ui {
class RectTransform;
}

namespace HayBlocksGame::Scripts {

class BlockMovementController;

// The hay-block field: a grid of whole world units cut from the visible screen (three units at the right
// are the tray's), which block boxes rest in, the stack carried by the current move, and the tray.
class HayStackGridHandler : public engine::Component {
public:
    static HayStackGridHandler* Instance();

    // Template data.
    int leftOffset = 0, rightOffset = 0, topOffset = 0, bottomOffset = 0;
    engine::Ref<ButtonExtended> deleteButton;
    engine::Ref<engine::ui::RectTransform> viewPortPanel;
    engine::Ref<engine::ui::RectTransform> itemsPanel;
    std::string itemTemplate;
    std::vector<BlockData> blocksData;
    engine::Ref<engine::Transform> blocksGroup;
    bool toShowAds = false;
    float viewPortPanelOffset = -150;
    engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler> tutorial;
    engine::Ref<engine::Transform> tutoriaStartTransform;

    engine::BindableEvent<> onPointerDownEvent, onPointerUpEvent, onDropEvent, onInCorrectPlacementEvent, onDragEvent;

    // The field.
    int leftBound = 0, rightBound = 0, topBound = 0, bottomBound = 0;
    float _screenLeft = 0, _screenRight = 0, _screenBottom = 0, _screenTop = 0;
    std::vector<engine::Ref<BlockMovementController>> stackBlocks;
    std::vector<engine::Ref<BlockMovementController>> _generatedBlocks;
    bool _toPlayTutorial = true;
    RyxBase::Core::Hand_Tutorial::Scripts::HandAnimation _tutorialHand1, _tutorialHand2;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Grid cells by index: x index `row`, y index `col`.
    int OffsetXIndex(int x) const;
    int OffsetYIndex(int y) const;
    int Columns() const { return static_cast<int>(_gridElements.size()); }
    int Rows() const { return _gridElements.empty() ? 0 : static_cast<int>(_gridElements[0].size()); }
    bool HasTheGridElement(int row, int col) const;
    engine::GameObject* GetTheGridElement(int row, int col) const;
    void SetTheGridElement(int newRow, int newCol, engine::GameObject* box);
    void RemoveTheTracks(int row, int col);
    bool IsThePositionInGrid(int x, int y) const;
    bool IsMyPositionInArrayBounds(int x, int y) const;

    // The stack of a move.
    void SetUpStackBlocks();
    void AddTheBlockToStack(BlockMovementController* block);
    bool IsTheDropIsValid() const;
    void RemoveAllTracks();
    void RevertTheStackMovement();
    void SetStackFall();
    bool IsTheBoxPresentInTheStack(const engine::GameObject* box) const;
    void SnapAllTheBlocks();
    void RemoveAllBlocksFromGrid();
    void ShowGridElements() const;

    // Tray and hints.
    void InitializeTheUI();
    void StartTutorial();
    void PlayNextTutorial(engine::Transform* fromTransform, engine::Transform* toTransform);
    void AddToGeneratedList(BlockMovementController* block);
    void HideTutorial();
    void SetBlocksParent(engine::GameObject* objToSet);
    bool IsSafeAreaCoversTheScreen() const;

    // Number of cells holding a box (for tests and the log).
    int OccupiedCells() const;

private:
    void SetUpField();
    void MakeEmptyGrid();
    std::vector<std::vector<engine::Ref<engine::GameObject>>> _gridElements; // [x index][y index]
};

} // namespace HayBlocksGame::Scripts
