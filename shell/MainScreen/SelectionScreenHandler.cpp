/*
 * Builds the strip of category buttons, then handles its taps, back action and scroll reset. Start
 * runs Build, which loads and orders the list, gives each content child a slot in iconList, binds
 * the buttons, waits for the promoted apps' store files, and finally places the icons, sets the
 * width and reveals the scene. Content child i stands for list entry i in file order; iconList
 * alone decides where it is shown. Once iconList exists, Update places the icons again each frame.
 * BindPromotedApp coroutines report back to Build through pendingLoads_.
 */
#include "shell/MainScreen/SelectionScreenHandler.h"

#include <memory>

#include "RyxBase/GameUtils/Scripts/UI/UIFloatingEffect.h"
#include "core/AdsHandler.h"
#include "core/NewGamePopupHandler.h"
#include "core/PluginManager.h"
#include "core/RemoteConfigManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Links.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shell/GameScreen/GameLoader.h"
#include "shell/MainScreen/PanelTransitionHandler.h"
#include "shell/MainScreen/SelectionButtonHandler.h"
#include "shell/MainScreen/SelectionScreenLayout.h"
#include "shell/MainScreen/SelectionScreenStoreData.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

namespace {
using Helper = NUX::AssetCatalogHelper::AssetCatalogHelper;
namespace layout = SelectionScreenLayout;

// Reads a text asset through the helper; the text stays empty when there is none.
engine::Routine LoadText(std::string name, std::shared_ptr<std::string> text, std::shared_ptr<bool> found) {
    auto* helper = Helper::Instance();
    if (!helper || !Helper::IsReady()) co_return;
    // The callback holds its own shares of text and found, so it can still write to them if the
    // coroutine that asked is gone by then.
    auto load = helper->LoadAsset<engine::TextAsset>(name, [text, found](const engine::TextAsset* asset) {
        if (!asset) return;
        *text = asset->text;
        *found = true;
    });
    auto wait = load.Wait();
    co_await wait;
}

// The store link opens only for a grown-up: the gate first, then the platform's link opener.
void OpenStorePage(const std::string& link) {
    if (link.empty()) {
        engine::Log::Warning("Selection screen: the promoted app has no store link");
        return;
    }
    // Without the app object there is no gate to pass, so the link stays closed.
    auto* app = PluginManager::Instance();
    if (!app) return;
    app->ShowParentalGate([link] {
        if (!engine::Links::Open(link)) engine::Log::Warning("Selection screen: the store link was not opened");
    });
}
} // namespace

bool SelectionScreenHandler::BannerLayout() {
    // No ads handler counts as no banner.
    auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance();
    return ads && ads->IsNetworkFound();
}

void SelectionScreenHandler::Start() {
    // OnEnable may have run before the panel handler existed; this is the second chance to
    // subscribe.
    if (!listener_) Listen();
    StartCoroutine(Build());
}

void SelectionScreenHandler::OnEnable() { Listen(); }

void SelectionScreenHandler::Listen() {
    auto* panels = PanelTransitionHandler::Instance();
    // A listener_ of 0 means not subscribed. Checking it keeps the calls from OnEnable and Start
    // from adding the same listener twice.
    if (!panels || listener_) return;
    listener_ = panels->OnSelectionScreenOpened().Add(this, [this] { OnSelectionScreenOpened(); });
}

void SelectionScreenHandler::OnDisable() {
    if (auto* panels = PanelTransitionHandler::Instance(); panels && listener_) panels->OnSelectionScreenOpened().Remove(listener_);
    // Back to 0 so that the next OnEnable subscribes again.
    listener_ = 0;
}

engine::Routine SelectionScreenHandler::Build() {
    engine::Log::Info(gameObject()->name);
    if (!Helper::IsReady() && Helper::Instance()) {
        auto ready = Helper::WaitForInit().Wait();
        co_await ready;
    }
    // A failed load returns normally with an empty list. The build then goes on: all buttons are
    // hidden and the scene is still revealed, so the player is not left waiting.
    co_await LoadCategories();

    if (auto* config = RemoteConfigManager::Instance()) strIconOrder = config->GetIconOrder();
    engine::Log::Info("Selection screen remote icon order: " + strIconOrder);
    strIconOrder = layout::kIconOrder; // the shipped order wins over the remote one

    const auto ordered = layout::OrderCategories(categories_, layout::ParseIconOrder(strIconOrder));
    // The two lists do not share indices: data holds each placed entry, names only those of the
    // CategoryScreen kind.
    if (auto* app = PluginManager::Instance()) {
        app->orderedCategoryData = ordered.data;
        app->orderedCategoryNames = ordered.names;
    }
    engine::Log::Info("new category " + std::to_string(ordered.data.size()) + " " + std::to_string(ordered.names.size()));
    engine::Log::Info("iconOrder mila hai : " + strIconOrder);

    const int children = _contentRect ? static_cast<int>(_contentRect->childCount()) : 0;
    hiddenPromotedApps_ = 0;
    floatingCount_ = 0;
    // Must be set before BindButtons, because a promoted app may take its slot out of this list.
    // From here on Update also places icons, even while store files are still loading.
    iconList = layout::BuildIconList(ordered.slotOfEntry, children);
    // Buttons with no entry behind them (a short list) stay off the strip.
    for (int i = static_cast<int>(categories_.size()); i < children; ++i)
        if ((*iconList)[static_cast<size_t>(i)] != layout::kHiddenSlot) layout::HideButtonSlot(*iconList, i);

    BindButtons();
    while (pendingLoads_ > 0) co_await engine::NextFrame{};

    // By now each promoted app has kept or given up its slot, so the positions and width worked
    // out below are final for this build.
    PickNewGame();
    PlaceIcons();
    SetContentWidth();
    built_ = true;
    // Lets the frame with the finished strip run to its end before the scene is shown.
    co_await engine::WaitForEndOfFrame{};
    if (auto* app = PluginManager::Instance()) app->RevealScene();
}

engine::Routine SelectionScreenHandler::LoadCategories() {
    categories_.clear();
    if (!Helper::IsReady()) {
        engine::Log::Error("Selection screen: the asset catalogue is not ready; the strip stays empty");
        co_return;
    }
    auto text = std::make_shared<std::string>();
    auto found = std::make_shared<bool>(false);
    co_await LoadText(SELECTION_SCREEN_JSON_FILE, text, found);
    // A missing file and an unreadable one both end up as an empty optional and share the error
    // below.
    auto parsed = *found ? ParseCategoriesData(*text) : std::nullopt;
    if (!parsed) {
        engine::Log::Error(std::string("Selection screen: \"") + SELECTION_SCREEN_JSON_FILE +
                           "\" is missing or not a category list; the strip stays empty");
        co_return;
    }
    categories_ = parsed->categoryDataArray;
    engine::Log::Info("Selection screen categories: " + std::to_string(categories_.size()));
}

void SelectionScreenHandler::BindButtons() {
    newGames_.clear();
    auto* content = _contentRect.get();
    if (!content) return;
    const int children = static_cast<int>(content->childCount());
    // Stops at the shorter of the two: spare children were already hidden in Build, and entries
    // beyond the last child get no button.
    for (int i = 0; i < children && i < static_cast<int>(categories_.size()); ++i) {
        const CategoryData& entry = categories_[static_cast<size_t>(i)];
        engine::GameObject* child = content->GetChild(i)->gameObject();
        child->name = "SelectionButton_" + entry.categoryName;
        auto* button = child->GetComponent<SelectionButtonHandler>();
        if (button) button->ShowCategory(entry, i);
        switch (KindOf(entry)) {
        case CategoryKind::Placeholder:
            engine::Log::Info("category name which is skiped " + entry.categoryName);
            // The placeholder is only made untappable; it keeps its slot in the strip.
            if (button) button->SetActive(false);
            break;
        case CategoryKind::PromotedApp:
            // Counted before the coroutine starts, so the count holds even if it runs to its end
            // straight away.
            ++pendingLoads_;
            StartCoroutine(BindPromotedApp(i, entry));
            break;
        default:
            // The entry is copied into the action, which therefore does not depend on categories_
            // staying unchanged.
            if (button) button->SetButton([this, entry] { HandleCategorySelection(entry); });
            break;
        }
        // The popup's play button opens a category screen, so only categories that have one are offered.
        if (IsNewCategory(entry) && KindOf(entry) == CategoryKind::CategoryScreen) newGames_.push_back(entry);
        else if (IsNewCategory(entry))
            engine::Log::Info("Selection screen: \"" + entry.categoryName + "\" is new but has no category screen; the new-game popup leaves it out");

        if (_shouldPlaceButtonsAutomatically) {
            if (auto* effect = child->GetComponentInChildren<UIFloatingEffect>(true)) {
                if (auto* rt = effect->gameObject()->GetComponent<engine::ui::RectTransform>()) {
                    // Counts only children with a floating effect, so successive ones alternate:
                    // the first gets 50, the second -50, the third 50.
                    const float y = floatingCount_ % 2 == 0 ? 50.f : -50.f;
                    effect->Initialize({rt->anchoredPosition().x, y, 0});
                }
                ++floatingCount_;
            }
        }
    }
}

// Takes the entry by value because the coroutine outlives the loop that started it. A reference
// into categories_ could dangle across the wait.
engine::Routine SelectionScreenHandler::BindPromotedApp(int child, CategoryData entry) {
    auto text = std::make_shared<std::string>();
    auto found = std::make_shared<bool>(false);
    co_await LoadText(entry.storeDataJsonLink, text, found);
    std::string link;
    if (*found)
        if (auto data = SelectionScreenMoreAppsHandler::GetSelectionScreenStoreData(*text)) link = data->gpStoreLink;
    if (!*found) engine::Log::Warning("Selection screen: no store file \"" + entry.storeDataJsonLink + "\"");
    auto* content = _contentRect.get();
    if (content && child < static_cast<int>(content->childCount())) {
        // The button is bound even when the link is empty; a tap then only logs a warning.
        if (auto* button = content->GetChild(child)->gameObject()->GetComponent<SelectionButtonHandler>())
            button->SetButton([link] { OpenStorePage(link); });
        if (!BannerLayout() && iconList) {
            // Without banner room the strip has no space for promotions: the icons after it close up.
            ++hiddenPromotedApps_;
            layout::HideButtonSlot(*iconList, child);
        }
    }
    // Each path through this coroutine has to reach this line. An early return above it would
    // leave Build waiting for ever.
    --pendingLoads_;
}

void SelectionScreenHandler::PickNewGame() {
    auto* app = PluginManager::Instance();
    auto* popup = app ? app->newGamePopupHandler() : nullptr;
    if (!popup) return;
    if (newGames_.empty()) {
        engine::Log::Warning("Selection screen: no category of type \"New\"; the new-game popup stays away");
        // The popup still gets an empty record, but it is not hooked to the opening of the panel.
        popup->InitializeData(CategoryData{});
        return;
    }
    popup->InitializeData(newGames_[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(newGames_.size())))]);
    if (auto* panels = PanelTransitionHandler::Instance())
        panels->OnSelectionScreenOpened().Add(this, [] {
            if (auto* a = PluginManager::Instance()) a->ShowNewGamePopUp();
        });
}

void SelectionScreenHandler::Update() {
    if (iconList) PlaceIcons();
}

void SelectionScreenHandler::PlaceIcons() {
    auto* content = _contentRect.get();
    if (!content || !iconList) return;
    // Read anew on each call, so a change in the banner state moves the rows on the next frame.
    // Promotions hidden during the build stay hidden, as that choice is made once.
    const bool banner = BannerLayout();
    const int children = static_cast<int>(content->childCount());
    for (int k = 0; k < children && k < static_cast<int>(iconList->size()); ++k) {
        engine::GameObject* child = content->GetChild(k)->gameObject();
        const int slot = (*iconList)[static_cast<size_t>(k)];
        if (slot == layout::kHiddenSlot) {
            // Nothing here switches a child back on; a hidden slot is final until the scene is
            // built again.
            if (child->activeSelf()) child->SetActive(false);
            continue;
        }
        if (auto* rt = child->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition(layout::SlotPosition(slot, banner));
    }
}

void SelectionScreenHandler::SetContentWidth() {
    auto* content = _contentRect.get();
    if (!content) return;
    // Hidden buttons, promotions included, have given up their slots, so the last visible icon sits
    // in the slot one below the visible count.
    int hidden = 0;
    const int children = static_cast<int>(content->childCount());
    for (int k = 0; iconList && k < children && k < static_cast<int>(iconList->size()); ++k)
        if ((*iconList)[static_cast<size_t>(k)] == layout::kHiddenSlot) ++hidden;
    hiddenSlots_ = hidden - hiddenPromotedApps_;
    // This comes to children minus all hidden slots minus one. With 37 children and 2 hidden
    // promotions, n is 34 and the width is 5800 + 70 = 5870. With all hidden, n is -1, which
    // ContentWidth treats as slot 0.
    const int n = children - hiddenPromotedApps_ - hiddenSlots_ - 1;
    content->SetSizeDelta({layout::ContentWidth(n) + layout::kEndMargin, content->sizeDelta().y});
}

void SelectionScreenHandler::HandleCategorySelection(const CategoryData& categoryData) {
    auto* app = PluginManager::Instance();
    // The choice is stored before the switch is requested, so it is in place when the next scene
    // starts.
    SelectionScreenPreference::CategoryData = categoryData;
    // An entry without a json file has no list of games to show and goes straight to the game
    // screen. SourceScene is set on this path only.
    if (categoryData.jsonFileName.empty()) {
        GameLoader::SourceScene = GameScene::MainScreen;
        SubSelectionScreenPreference::gameData = MakeSingleGameData(categoryData);
        if (app) app->SwitchSceneAndWait(GameScene::GameScreen);
    } else if (app) {
        app->SwitchSceneAndWait(GameScene::SubSelectionScreen);
    }
}

void SelectionScreenHandler::OnSelectionScreenOpened() {
    auto* app = PluginManager::Instance();
    if (!app) return;
    // The back action is handed to the app object and may run after this handler is gone, so it
    // checks the reference first. The click sound plays either way.
    engine::Ref<SelectionScreenHandler> self(this);
    app->SetBackAction([self] {
        if (auto* a = PluginManager::Instance()) a->PlayButtonClickSound();
        if (self) self->OnClick_BackButton();
    });
}

void SelectionScreenHandler::OnClick_BackButton() {
    if (auto* panels = PanelTransitionHandler::Instance()) panels->GoToHomeScreen();
    ResetScrollPosition();
}

void SelectionScreenHandler::ResetScrollPosition() {
    auto* scroll = _scrollRect.get();
    if (!scroll) return;
    engine::Ref<engine::ui::ScrollRect> ref(scroll);
    // Leftover scroll speed would pull against the tween, so it is stopped first. The tween then
    // runs from the current position to 0, the start of the strip.
    scroll->StopMovement();
    engine::Tweens::To([ref] { return ref ? ref->horizontalNormalizedPosition() : 0.f; },
                       [ref](float v) {
                           if (ref) ref->SetHorizontalNormalizedPosition(v);
                       },
                       0.f, RESET_SCROLL_DURATION)
        .SetTarget(scroll);
}
