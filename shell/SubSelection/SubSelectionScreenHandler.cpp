/*
 * Builds the category screen in one coroutine: it works out the neighbouring categories, loads the
 * category file, then the panel, background and atlas which that file names, and only then creates
 * the objects and asks the app for the reveal. The chosen category travels in
 * SelectionScreenPreference::CategoryData, which OpenCategory replaces before it switches to this
 * same scene again. data_ and atlas_ carry the loaded results from Build to MakePanel and
 * SetTitle, so they have to be set before those run. A failed load leaves its slot empty and the
 * routine carries on.
 */
#include "shell/SubSelection/SubSelectionScreenHandler.h"

#include <algorithm>
#include <memory>

#include "core/AdsHandler.h"
#include "core/NativeRateUsHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/SubSelection/CategoryNeighbours.h"
#include "shell/SubSelection/SubSelectionPanelHandler.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

namespace {
using Helper = NUX::AssetCatalogHelper::AssetCatalogHelper;

// Loads one asset of type T by name through the helper; `out` gets a copy when it loads. Returns
// the wait to co_await (empty, so the caller goes on, when nothing could be asked for).
template <class T>
NUX::AssetCatalogHelper::WaitForAssetCatalogHelper Load(const std::string& name, const char* what, std::shared_ptr<std::optional<T>> out) {
    if (name.empty()) {
        engine::Log::Error(std::string("Category screen: the category file names no ") + what);
        return {};
    }
    auto* helper = Helper::Instance();
    if (!helper) return {};
    // The callback owns a share of the result slot, so the slot stays valid even if the coroutine
    // that asked is gone when the answer comes. `what` is captured as a bare pointer and has to
    // outlive the load; Build passes string literals.
    return helper->LoadAsset<T>(name, [out, name, what](const T* asset) {
        if (asset) *out = *asset;
        else engine::Log::Error(std::string("Category screen: ") + what + " \"" + name + "\" did not load; the screen goes on without it");
    });
}
} // namespace

void SubSelectionScreenHandler::Start() { StartCoroutine(Build()); }

engine::Routine SubSelectionScreenHandler::Build() {
    // Done before the first wait, so the arrows already have their targets and visibility while
    // the files load.
    Findnextprivous();
    const CategoryData& category = SelectionScreenPreference::CategoryData;

    // The wait objects are named locals so that they live in the coroutine frame across the
    // co_await. The same slot, wait and await pattern repeats for each asset below, one load after
    // another.
    auto text = std::make_shared<std::optional<engine::TextAsset>>();
    auto textWait = Load<engine::TextAsset>(category.jsonFileName, "category file", text);
    auto textLoaded = textWait.Wait();
    co_await textLoaded;
    if (*text) {
        data_ = ParseSubSelectionData((*text)->text);
        if (!data_) engine::Log::Error("Category screen: \"" + category.jsonFileName + "\" is not a category file");
    }

    // These stay empty unless the matching asset loads, and an empty name is what skips that part
    // further down. Without category data none of the three assets is asked for.
    std::string panelName, backgroundName;
    if (data_) {
        auto panel = std::make_shared<std::optional<engine::GameObjectAsset>>();
        auto panelWait = Load<engine::GameObjectAsset>(data_->selectionScreenPrefabName, "panel template", panel);
        auto panelLoaded = panelWait.Wait();
        co_await panelLoaded;
        if (*panel) panelName = (*panel)->templateName;

        auto background = std::make_shared<std::optional<engine::GameObjectAsset>>();
        auto backgroundWait = Load<engine::GameObjectAsset>(data_->bgPrefabName, "background template", background);
        auto backgroundLoaded = backgroundWait.Wait();
        co_await backgroundLoaded;
        if (*background) backgroundName = (*background)->templateName;

        auto atlas = std::make_shared<std::optional<engine::SpriteAtlasAsset>>();
        auto atlasWait = Load<engine::SpriteAtlasAsset>(data_->spriteAtlas, "sprite atlas", atlas);
        auto atlasLoaded = atlasWait.Wait();
        co_await atlasLoaded;
        atlas_ = *atlas;
    }

    // A non-empty panelName is possible only when data_ has a value, and MakePanel relies on that
    // when it dereferences data_.
    if (!panelName.empty()) MakePanel(panelName);
    if (!backgroundName.empty()) MakeBackground(backgroundName);
    if (data_) SetCameraColor(data_->bgColor);
    SetTitle();
    // Says that construction is over, whatever had to be left out. The reveal comes later, so
    // built() does not mean the screen is visible yet.
    built_ = true;

    co_await engine::WaitForEndOfFrame{};
    auto* app = PluginManager::Instance();
    if (!app) co_return;
    auto reveal = app->RevealScene();
    // The rating request and the panel's own start wait for the end of the reveal.
    reveal->OnEnd.Add(this, [this] { OnRevealed(); });
    if (auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance()) ads->ShowBannerAd();
    // The back action is handed over to the app object, so it holds a Ref and tests it at each
    // press instead of capturing a bare this.
    engine::Ref<SubSelectionScreenHandler> self(this);
    app->SetBackAction([self] {
        if (!self) return;
        if (auto* a = PluginManager::Instance()) a->PlayButtonClickSound();
        self->GoBack();
    });
}

void SubSelectionScreenHandler::MakePanel(const std::string& templateName) {
    auto* canvas = _canvasRectTransform.get();
    if (!canvas) {
        engine::Log::Error("Category screen: no canvas to put the panel on");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(templateName, canvas);
    if (!copy) return;
    copy->transform()->SetAsFirstSibling(); // drawn behind the title and the arrows
    auto* panel = copy->GetComponent<SubSelectionPanelHandler>();
    if (!panel) {
        engine::Log::Error("Category screen: template \"" + templateName + "\" has no games panel");
        return;
    }
    // Set only when the component was found, so OnRevealed and GoBack can read a null reference as
    // "no panel".
    _subSelectionPanelHandler = panel;
    // SetUp takes no arguments, so the data and the atlas have to be in the panel's fields before
    // it is called. The atlas may be empty if its load failed.
    panel->subSelectionData = *data_;
    panel->spriteAtlas = atlas_;
    panel->SetUp();
}

void SubSelectionScreenHandler::MakeBackground(const std::string& templateName) { engine::Instantiate(templateName, transform()); }

void SubSelectionScreenHandler::SetTitle() {
    // When no file was read the heading falls back to the name in the selection, so the screen
    // still has a title.
    std::string title = data_ ? data_->category : SelectionScreenPreference::CategoryData.categoryName;
    std::string textcolor = data_ ? data_->textcolor : "";
    engine::Log::Info("category name " + title + ":::" + textcolor);
    auto* label = _categoryname.get();
    if (!label) return;
    label->SetText(title);
    auto color = ParseHtmlColor(textcolor);
    if (!color) engine::Log::Warning("Category screen: title colour \"" + textcolor + "\" is not a colour; the title is white");
    label->color = color.value_or(kDefaultTitleColor);
}

void SubSelectionScreenHandler::OnRevealed() {
    NativeRateUsHandler::TryRating();
    if (auto* panel = _subSelectionPanelHandler.get()) panel->OnSceneReveal();
}

// Fills both indices and shows or hides the arrows to match. The indices point into
// orderedCategoryData, not into the list of names, because OpenCategory looks the target up there.
void SubSelectionScreenHandler::Findnextprivous() {
    auto* app = PluginManager::Instance();
    if (!app) return;
    const std::string& current = SelectionScreenPreference::CategoryData.categoryName;
    const auto& names = app->orderedCategoryNames;
    CategoryNeighbours found = FindCategoryNeighbours(names, app->orderedCategoryData, current);
    if (!found.currentFound) {
        engine::Log::Error("Category not found: " + current);
        // Nowhere sensible to step to: the arrows are put away rather than lead to a non-category.
        previousIndexInData = nextIndexInData = -1;
    } else {
        previousIndexInData = found.previousIndexInData;
        nextIndexInData = found.nextIndexInData;
        // Treats the names as a ring. Adding n before subtracting 1 keeps the unsigned sum from
        // going below zero: with n = 5 and a = 0, next is 1 and previous is (0 + 5 - 1) % 5 = 4.
        // The comparison only decides on a warning; the targets stay as found.
        const size_t n = names.size(), a = static_cast<size_t>(std::find(names.begin(), names.end(), current) - names.begin());
        if (names[(a + 1) % n] != found.nextName || names[(a + n - 1) % n] != found.previousName)
            engine::Log::Warning("Category screen: names next to \"" + current + "\" match no category; the arrows skip them");
        engine::Log::Info("Previous: " + found.previousName + ", Current: " + current + ", Next: " + found.nextName +
                          ", Nextindata: " + std::to_string(nextIndexInData) + ", Previousindata: " + std::to_string(previousIndexInData));
    }
    // Index 0 is a real category, so only a negative index hides an arrow.
    if (auto* b = _previousButton.get()) b->SetActive(previousIndexInData >= 0);
    if (auto* b = _nextButton.get()) b->SetActive(nextIndexInData >= 0);
}

void SubSelectionScreenHandler::NextCategory() { OpenCategory(nextIndexInData, "next"); }
void SubSelectionScreenHandler::PreviousCategory() { OpenCategory(previousIndexInData, "previous"); }

void SubSelectionScreenHandler::OpenCategory(int indexInData, const char* which) {
    auto* app = PluginManager::Instance();
    if (!app) return;
    // Catches the -1 of a failed lookup, and also an index computed earlier that no longer fits
    // the list.
    if (indexInData < 0 || indexInData >= static_cast<int>(app->orderedCategoryData.size())) {
        engine::Log::Warning(std::string("Category screen: there is no ") + which + " category to go to");
        return;
    }
    // The selection has to change before the switch, because the next screen reads it as soon as
    // it starts to build.
    SelectionScreenPreference::CategoryData = app->orderedCategoryData[static_cast<size_t>(indexInData)];
    app->SwitchSceneAndWait(GameScene::SubSelectionScreen);
}

void SubSelectionScreenHandler::SetCameraColor(const std::string& colorCode) {
    auto color = ParseHtmlColor(colorCode);
    // A code that does not parse leaves the camera's present colour in place.
    if (!color) {
        engine::Log::Warning("Unable to parse color code: " + colorCode);
        return;
    }
    if (auto* camera = engine::Camera::main()) camera->backgroundColor = *color;
}

void SubSelectionScreenHandler::GoBack() {
    if (auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance()) ads->ShowInterstitialAd();
    // The panel is told before the switch is requested, while it is still part of the running
    // scene.
    if (auto* panel = _subSelectionPanelHandler.get()) panel->OnBackPressed();
    if (auto* app = PluginManager::Instance()) app->SwitchSceneAndWait(GameScene::MainScreen);
}
