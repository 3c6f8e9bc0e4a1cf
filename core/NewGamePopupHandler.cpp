#include "core/NewGamePopupHandler.h"

#include <memory>

#include "core/CommonCanvasHandler.h"
#include "core/PluginManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

namespace Tinyvale::MainApp::Scripts::NewGamePopup {

void NewGamePopupHandler::Start() {
    if (auto* canvas = KidsAppPlugin::CommonCanvasHandler::Instance(); canvas && panel) canvas->InitPanel(panel.get());
}

bool NewGamePopupHandler::CanShow() const {
    return !isPopupShown && engine::Settings::GetInt(ShownCountKey(_categoryData.categoryName), 0) < kMaxShowsPerCategory;
}

void NewGamePopupHandler::Show() {
    if (!CanShow()) return;
    StartCoroutine(GetSprite());
    KidsAppPlugin::SlidePopup(panel.get(), true);
    showing_ = true;
    isPopupShown = true;
    const std::string key = ShownCountKey(_categoryData.categoryName);
    engine::Settings::SetInt(key, engine::Settings::GetInt(key, 0) + 1);
    engine::Settings::Save();
    back_.Install([this] { Hide(); });
}

engine::Routine NewGamePopupHandler::GetSprite() {
    using NUX::AssetCatalogHelper::AssetCatalogHelper;
    if (!AssetCatalogHelper::IsReady()) {
        engine::Log::Warning("New-game popup: the asset catalogue is not ready; the picture stays as it was");
        co_return;
    }
    AssetCatalogHelper* helper = AssetCatalogHelper::Instance();
    auto found = std::make_shared<bool>(false);
    const std::string sprite = _categoryData.categoryName;
    auto atlas = std::make_shared<engine::SpriteAtlasAsset>();
    const NUX::AssetCatalogHelper::WaitForAssetCatalogHelper load = helper->LoadAsset<engine::SpriteAtlasAsset>(
        spriteAtlasName, [found, atlas](const engine::SpriteAtlasAsset* a) {
            if (!a) return;
            *atlas = *a;
            *found = true;
        });
    co_await load.Wait();
    // Without its own picture the popup shows none rather than the last category's; it opens anyway.
    const bool havePicture = *found && atlas->Has(sprite);
    if (!havePicture)
        engine::Log::Warning("New-game popup: no picture \"" + sprite + "\" in the atlas \"" + spriteAtlasName + "\"");
    if (!newGameImage) co_return;
    newGameImage->SetEnabled(havePicture);
    if (havePicture) newGameImage->SetSprite(sprite);
}

void NewGamePopupHandler::Hide() {
    if (!showing_) return;
    showing_ = false;
    KidsAppPlugin::SlidePopup(panel.get(), false);
    back_.Remove();
}

void NewGamePopupHandler::OnClick_Play() {
    SelectionScreenPreference::CategoryData = _categoryData;
    Hide();
    if (PluginManager* app = PluginManager::Instance()) app->SwitchSceneAndWait(GameScene::SubSelectionScreen);
}

} // namespace Tinyvale::MainApp::Scripts::NewGamePopup
