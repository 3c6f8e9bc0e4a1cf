/*
 * Fills the strip with a button per game and decides whether it scrolls. Awake looks up the scroll
 * components that the later steps use, so it has to run before SetUp. Once the buttons are placed,
 * the strip's width is compared with the visible width, and the strip is either centred or sent
 * back to its remembered position. The category's scroll key is set before that position is
 * restored.
 */
#include "shell/SubSelection/HorizontalSelectionScreenScroll.h"

#include "RyxBase/GameUtils/Scripts/UI/ScrollPositionHandler.h"
#include "core/AdsHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shell/SubSelection/SubSelectionButtonHandler.h"
#include "utils/GameUtils/ExtendedSafeArea.h"

namespace ui = engine::ui;

void HorizontalSelectionScreenScroll::Awake() {
    _scrollPositionHandler = gameObject()->GetComponent<ScrollPositionHandler>();
    _scrollRect = gameObject()->GetComponent<ui::ScrollRect>();
}

ScrollPositionHandler* HorizontalSelectionScreenScroll::scrollPositionHandler() const { return _scrollPositionHandler.get(); }

bool HorizontalSelectionScreenScroll::BannerLayout() {
    // Without an ads handler the normal layout is used.
    auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance();
    return ads && ads->IsNetworkFound();
}

engine::Vec2 HorizontalSelectionScreenScroll::ButtonPosition(int k, bool bannerLayout) {
    bool even = k % 2 == 0;
    // Even buttons sit high and odd ones low, which makes the zigzag; the banner layout moves the
    // rows down by 80 and 50 units. Without a banner, button 0 lands at (150, 90) and button 1 at
    // (300, -120).
    float y = bannerLayout ? (even ? 10.f : -170.f) : (even ? 90.f : -120.f);
    return {kStep + kStep * static_cast<float>(k), y};
}

void HorizontalSelectionScreenScroll::SetUp() {
    // The data gives only a width, and zero means that it gives none.
    if (subSelectionData.buttonSize != 0) buttonSize_ = engine::Vec2{static_cast<float>(subSelectionData.buttonSize), kButtonHeight};
    auto* content = _contentRect.get();
    if (!content) {
        engine::Log::Error("Category screen: the horizontal panel has no content rectangle; no games shown");
        return;
    }
    // One template serves every category, so each category's strip remembers its own position.
    if (_scrollPositionHandler && !subSelectionData.categoryName.empty())
        _scrollPositionHandler->SetUniqueScrollKey(_scrollPositionHandler->_uniqueScrollKey + "_" + subSelectionData.categoryName);
    const bool banner = BannerLayout();
    const auto& games = subSelectionData.gameDataArray;
    for (size_t k = 0; k < games.size(); ++k) {
        const GameData& game = games[k];
        engine::GameObject* copy = engine::Instantiate(_gameButtonTemplate, content);
        // A failed copy leaves a gap in the strip, because positions and total width follow the
        // game's index and the game count.
        if (!copy) continue;
        copy->name = "Game_" + game.gameName;
        engine::Transform* t = copy->transform();
        t->SetLocalRotation(engine::Quat::Identity());
        t->SetLocalScale({kButtonScale, kButtonScale, kButtonScale});
        engine::Vec2 p = ButtonPosition(static_cast<int>(k), banner);
        t->SetLocalPosition({p.x, p.y, 0});
        // The size goes to the button's first child, not to its root, which carries the scale and
        // position.
        if (buttonSize_ && t->childCount() > 0)
            if (auto* first = dynamic_cast<ui::RectTransform*>(t->GetChild(0))) first->SetSizeDelta(*buttonSize_);
        auto* button = copy->GetComponent<SubSelectionButtonHandler>();
        if (!button) {
            engine::Log::Error("Category screen: button template \"" + _gameButtonTemplate + "\" has no SubSelectionButtonHandler");
            continue;
        }
        // A game without a prefab keeps its picture and its place but gets no action and is
        // disabled.
        if (game.gamePrefabName.empty()) {
            button->SetButton(PictureFor(game), nullptr);
            button->SetInteractable(false);
        } else {
            button->SetButton(PictureFor(game), GetButtonAction(game));
        }
        button->SetNewLabel(game.isNew);
    }

    // One step more than the count leaves a margin at both ends: three games at 150, 300 and 450
    // make a strip 600 wide.
    const float width = ContentWidth(static_cast<int>(games.size()));
    content->SetSizeDelta({width, content->sizeDelta().y});
    auto* camera = engine::Camera::main();
    // Without a main camera a 16:9 screen is assumed, about 1066.7 units wide: six games (1050)
    // are centred, seven (1200) scroll.
    const float visible = VisibleWidth(camera ? camera->aspect() : 16.f / 9.f);
    if (width < visible) Centre(width, visible);
    else if (_scrollPositionHandler) _scrollPositionHandler->RestoreScrollPosition();
}

// The caller must have checked _contentRect, which is used here without another test.
void HorizontalSelectionScreenScroll::Centre(float contentWidth, float visible) {
    if (_scrollRect) _scrollRect->SetEnabled(false);
    if (auto* safeArea = gameObject()->GetComponent<NUX::GameUtils::ExtendedSafeArea>()) safeArea->SetEnabled(false);
    if (auto* own = dynamic_cast<ui::RectTransform*>(transform())) {
        // Opposite corner anchors with a zero size delta make the panel fill its parent.
        own->SetAnchors({0, 0}, {1, 1});
        own->SetSizeDelta({0, 0});
        own->SetAnchoredPosition({0, 0});
    }
    auto* content = _contentRect.get();
    // Half of the free width becomes the offset: a strip of 600 in 1066.7 moves to about 233.3.
    content->SetAnchoredPosition({(visible - contentWidth) * 0.5f, content->anchoredPosition().y});
}

void HorizontalSelectionScreenScroll::OnBackPressed() {
    if (_scrollPositionHandler) _scrollPositionHandler->ClearScrollPosition();
}
