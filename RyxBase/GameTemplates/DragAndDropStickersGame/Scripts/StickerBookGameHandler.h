#pragma once
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts {

// One palette sticker.
struct Stickers {
    std::shared_ptr<engine::Sprite> stickerIcon;
    std::string stickerTemplate;
    engine::Vec2 boundsSize{160, 160}; // in the palette's units: the icon is scaled to fit its button
};

struct TutorialData {
    RyxBase::Core::Hand_Tutorial::Scripts::HandAnimation hand;
    bool isComplete = false;
};

// A sticker book: a palette strip shown a page at a time, stickers dragged (or tapped) onto the page
// that is shown, moved about and dropped in a bin, each new one drawn over the ones before.
class StickerBookGameHandler : public NUX::GameUtils::SingletonBehaviour<StickerBookGameHandler> {
public:
    // Template data.
    std::string spawnableUIButton;
    std::vector<engine::Ref<engine::GameObject>> _backgrounds;
    std::vector<Stickers> stickersData;
    engine::Ref<engine::Transform> scrollView;
    engine::Ref<engine::ui::RectTransform> _contentPanel, _viewPortPanel;
    engine::Ref<engine::ui::RectTransform> _donebutton, _ssbutton, _restartbutton;
    engine::BindableEvent<> onStickerPlacedEvent, onTappedOnSticker;
    engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler> tutorial;
    std::vector<TutorialData> tutorialData;
    engine::Ref<engine::GameObject> topBannerGap;

    // Run time.
    float _selectionItemWidth = 0;
    int _numberOfItemsToBeInScreen = 1;
    int _startIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _currentVisibleSelectionItems;
    int counter = 0;

    void InitializeGame();
    void ShowElements(int startIndex);
    void Setbuttons();
    void OnNextClick();
    void OnPreviousClick();
    void UpdateParents();
    void OpenScrollView();
    void CloseScrollView();
    void PlayScrollViewAnim(const std::string& animId);
    void TakeScreenShot();
    void CheckAndPlayTutorial();
    void TutorialComplete(int index);
    void PlayNextTutorial(int index);
    void DisableCurrentVisibleSelectionItems();
    // The next sorting order for a new sticker (shared by every visit of the program's run).
    static int UpdateSortingGroup();
    static int sortingOrder() { return _sortingOrder; }

private:
    static inline int _sortingOrder = 1;
    bool _isPanelClosed = false;
};

} // namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts
