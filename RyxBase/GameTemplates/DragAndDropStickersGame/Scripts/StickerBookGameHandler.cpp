/*
 * Runs a sticker palette in pages, along with its tutorial hints and side buttons. InitializeGame
 * has to come first, because it measures how many palette buttons fit in the view, and
 * ShowElements and both paging calls work from that number and _startIndex. Each page is built
 * afresh from stickersData and the previous one thrown away. The tutorial keeps its progress in
 * counter and in a flag per step. Sorting orders come from one static counter, so they keep rising
 * even when a new handler takes over.
 */
#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerBookGameHandler.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerBookSpawnable.h"
#include "core/Common/GallerySaveHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "shell/GameScreen/GameLoader.h"

namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts {

namespace {
bool BannerShown() { return GameLoader::Instance() && GameLoader::Instance()->showad; }
} // namespace

void StickerBookGameHandler::InitializeGame() {
    // A single button is created just to read its width, then removed at once so that it never
    // becomes part of the palette.
    if (auto* probe = engine::Templates::Has(spawnableUIButton) ? engine::Instantiate(spawnableUIButton) : nullptr) {
        if (auto* rt = probe->GetComponent<engine::ui::RectTransform>()) _selectionItemWidth = rt->rect().width;
        engine::DestroyImmediate(probe);
    }
    float view = _viewPortPanel ? _viewPortPanel->rect().width : 0.f;
    // Whole buttons only: a view of 700 and a width of 160 give 4. The minimum of 1 matters, since
    // a page size of 0 would show nothing and stop the paging calls from moving.
    _numberOfItemsToBeInScreen = _selectionItemWidth > 0 ? std::max(1, static_cast<int>(std::floor(view / _selectionItemWidth))) : 1;
    ShowElements(_startIndex);
    if (tutorial && !tutorialData.empty()) tutorial->PlayTutorial(tutorialData[0].hand);
    if (topBannerGap) topBannerGap->SetActive(BannerShown());
    Setbuttons();
}

void StickerBookGameHandler::Setbuttons() {
    const bool banner = BannerShown();
    // The first row is for no banner, the second puts the buttons lower to clear it: restart goes
    // to -240 instead of -90. A missing button is skipped without shifting the others.
    const float ys[2][3] = {{-90, -240, -390}, {-240, -390, -560}};
    auto* row = ys[banner ? 1 : 0];
    engine::ui::RectTransform* buttons[] = {_restartbutton.get(), _donebutton.get(), _ssbutton.get()};
    for (int i = 0; i < 3; ++i)
        if (buttons[i]) engine::ui::DoAnchorPos(buttons[i], {-50, row[i]}, 0.95f).SetEase(engine::Ease::OutQuad);
}

void StickerBookGameHandler::DisableCurrentVisibleSelectionItems() {
    for (auto& item : _currentVisibleSelectionItems)
        if (item) {
            // Hidden before the destroy request, so the old page is out of sight whenever the
            // destruction itself takes effect.
            item->SetActive(false);
            engine::Destroy(item.get());
        }
    _currentVisibleSelectionItems.clear();
}

void StickerBookGameHandler::ShowElements(int startIndex) {
    if (stickersData.empty()) return;
    DisableCurrentVisibleSelectionItems();
    const int count = static_cast<int>(stickersData.size());
    // The last page may be short: with 10 stickers and 4 per page, a start of 8 shows just 8 and
    // 9.
    for (int i = startIndex; i < std::min(count, startIndex + _numberOfItemsToBeInScreen); ++i) {
        auto* go = engine::Instantiate(spawnableUIButton, _contentPanel ? _contentPanel->transform() : nullptr);
        if (!go) break;
        const auto& data = stickersData[static_cast<size_t>(i)];
        if (auto* spawnable = go->GetComponent<StickerBookSpawnable>()) spawnable->SetTemplateAndSprite(data.stickerIcon, _backgrounds, data.stickerTemplate);
        if (auto* rt = go->GetComponent<engine::ui::RectTransform>()) {
            rt->SetAnchoredPosition({0, 0});
            // The longer side is fitted to three quarters of the button's width, on top of the
            // scale the template already has. A 160 by 320 sticker on a 160 wide button gets 160 /
            // 320 * 0.75 = 0.375. Zero bounds leave the scale alone, which also avoids a division
            // by zero.
            float biggest = std::max(data.boundsSize.x, data.boundsSize.y);
            if (biggest > 0) rt->SetLocalScale(rt->localScale() * (rt->rect().width / biggest * 0.75f));
        }
        _currentVisibleSelectionItems.emplace_back(go);
    }
}

// With 10 stickers and 4 per page the starts run 0, 4, 8, then 12 is past the end and wraps to 0.
void StickerBookGameHandler::OnNextClick() {
    const int count = static_cast<int>(stickersData.size());
    _startIndex += _numberOfItemsToBeInScreen;
    if (_startIndex >= count) _startIndex = 0;
    ShowElements(_startIndex);
}

void StickerBookGameHandler::OnPreviousClick() {
    const int count = static_cast<int>(stickersData.size());
    _startIndex -= _numberOfItemsToBeInScreen;
    // Going back from the front shows the last full window: 10 stickers and 4 per page give a
    // start of 6, not the short page at 8. With fewer stickers than a page holds, the start stays
    // 0.
    if (_startIndex < 0) _startIndex = std::max(0, count - _numberOfItemsToBeInScreen);
    ShowElements(_startIndex);
}

// The buttons remember which background was active when they were made, so this has to run after
// the shown background changes.
void StickerBookGameHandler::UpdateParents() {
    for (auto& item : _currentVisibleSelectionItems)
        if (item)
            if (auto* s = item->GetComponent<StickerBookSpawnable>()) s->SetParent();
}

void StickerBookGameHandler::OpenScrollView() { PlayScrollViewAnim("back"); }
void StickerBookGameHandler::CloseScrollView() { PlayScrollViewAnim("move"); }

void StickerBookGameHandler::PlayScrollViewAnim(const std::string& animId) {
    if (!scrollView) return;
    for (auto* anim : scrollView->gameObject()->GetComponents<engine::TweenAnimation>())
        if (anim->id == animId) anim->Restart();
}

void StickerBookGameHandler::TakeScreenShot() {
    if (auto* gallery = Tinyvale::MainApp::Scripts::Common::GallerySaveHandler::Instance()) gallery->SaveToGallery();
}

void StickerBookGameHandler::CheckAndPlayTutorial() {
    // The flag flips on every call, even with no tutorial, so it must be called once per opening
    // or closing to stay in step. It starts as open, so the first call hides the hint. Once the
    // first step is done, counter is no longer 0 and hints are left alone.
    _isPanelClosed = !_isPanelClosed;
    if (counter != 0 || !tutorial) return;
    if (!_isPanelClosed) {
        if (!tutorialData.empty()) tutorial->PlayTutorial(tutorialData[0].hand);
    } else {
        tutorial->HideTutorial();
    }
}

void StickerBookGameHandler::TutorialComplete(int index) {
    if (index < 0 || index >= static_cast<int>(tutorialData.size())) return;
    tutorialData[static_cast<size_t>(index)].isComplete = true;
    // Only the current step moves the tutorial on. With counter at 0, completing step 1 just marks
    // it, while completing step 0 hides the hand and makes counter 1.
    if (index == counter) {
        if (tutorial) tutorial->HideTutorial();
        ++counter;
    }
}

void StickerBookGameHandler::PlayNextTutorial(int index) {
    if (index < 0 || index >= static_cast<int>(tutorialData.size())) return;
    auto& step = tutorialData[static_cast<size_t>(index)];
    if (step.isComplete) return;
    if (tutorial) tutorial->PlayTutorial(step.hand);
    // Marked as soon as it is shown, so a second call doesn't replay it. The counter stays put
    // until TutorialComplete is called for the same index.
    step.isComplete = true;
}

// Raised before it is returned, so the first sticker gets 2 and later ones get higher numbers.
int StickerBookGameHandler::UpdateSortingGroup() { return ++_sortingOrder; }

} // namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts
