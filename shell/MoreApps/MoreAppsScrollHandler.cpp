/*
 * Fills a column with promoted-app tiles and sends taps on them to the store by way of the
 * parental gate. Start measures the panel and the home content, hides the panel, and runs Loading
 * when there is internet. Loading waits for MoreAppsHandler and passes its apps to
 * InstantiateMoreApp, which also accepts single apps later. The first tile makes ShowStrip reveal
 * the panel and push the home content aside by the width Start measured. Tile positions and
 * content height both follow from tileCount_.
 */
#include "shell/MoreApps/MoreAppsScrollHandler.h"

#include <algorithm>

#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/platform/Links.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"
#include "shell/MoreApps/MoreAppsHandler.h"

namespace KidsAppPlugin::Modules::MoreApps {

// The link is checked before the gate is asked for, so a refused link brings up no gate. The
// gate's callback holds its own copy of the link, because it may run after this call has returned.
void OpenStoreLinkForGrownUps(const std::string& link) {
    engine::Log::Info("More apps: store link " + link);
    if (!engine::Links::IsAllowed(link)) {
        engine::Log::Warning("More apps: the store link \"" + link + "\" is not an allowed link; nothing opens");
        return;
    }
    // A store page is for grown-ups: a child's tap meets the parental gate first.
    if (auto* app = PluginManager::Instance()) app->ShowParentalGate([link] { engine::Links::Open(link); });
    else engine::Log::Warning("More apps: no app object for the parental gate; the store link stays closed");
}

// The panel's width decides the tile size: with the default 150 and 24, a width of 200 gives
// min(150, max(60, 200 - 72)) = 128, and a width of 120 gives the floor of 60. A width of 0 leaves
// tileSize as it was.
void MoreAppsScrollHandler::Start() {
    if (auto* panel = _moreAppPanel.get()) {
        panel->SetActive(false);
        if (auto* rt = panel->GetComponent<engine::ui::RectTransform>()) moreAppsWidth = rt->rect().width;
    }
    // Tiles fit a narrow strip with their spacing on both sides.
    if (moreAppsWidth > 0) tileSize = std::min(tileSize, std::max(60.f, moreAppsWidth - 3 * tileSpacing));
    // The left offset is remembered before anything moves, as PlaceHomeContent computes both
    // placements from it.
    if (auto* home = _homeScreenElement.get()) {
        homeLeftOffset_ = home->offsetMin().x;
        homeScreenElementMaxWidth = home->rect().width;
    }
    PlaceHomeContent(false);
    if (!PluginManager::HasInternetConnection()) {
        engine::Log::Info("More apps: no internet; the strip stays hidden");
        IsMoreAppsReady = true;
        return;
    }
    StartCoroutine(Loading());
}

engine::Routine MoreAppsScrollHandler::Loading() {
    // This condition captures nothing, so it can be a temporary of the co_await.
    co_await engine::WaitUntil([] { return MoreAppsHandler::Instance() != nullptr; });
    // Read again after the wait: the handler may have gone with its scene meanwhile.
    if (auto* handler = MoreAppsHandler::Instance())
        for (const auto& app : handler->GetMoreApps()) InstantiateMoreApp(app);
    IsMoreAppsReady = true;
}

void MoreAppsScrollHandler::InstantiateMoreApp(const MoreApp& moreApp) {
    auto* content = _contentTransform.get();
    if (!content) {
        engine::Log::Warning("More apps: the strip has no content to hold tiles");
        return;
    }
    engine::GameObject* tile = engine::Instantiate(_moreAppTemplate, content);
    if (!tile) return;
    if (auto* rt = tile->GetComponent<engine::ui::RectTransform>()) {
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({tileSize, tileSize});
        // Offsets run down from the top edge: with size 150 and spacing 24, tile 0 sits at -24 and
        // tile 1 at -(24 + 174) = -198.
        rt->SetAnchoredPosition({0, -(tileSpacing + tileCount_ * (tileSize + tileSpacing))});
    }
    tile->transform()->SetLocalEulerAngles({0, 0, 0});
    // Counted before the content is resized, so the height includes this tile: two tiles give 24 +
    // 2 * 174 = 372, which leaves one spacing below the last.
    ++tileCount_;
    if (auto* contentRect = content->gameObject()->GetComponent<engine::ui::RectTransform>())
        contentRect->SetSizeDelta({contentRect->sizeDelta().x, tileSpacing + tileCount_ * (tileSize + tileSpacing)});
    if (auto* frame = tile->GetComponent<engine::ui::RoundedRect>()) frame->color = _iconBorder;
    if (tile->transform()->childCount() > 0) {
        auto* first = tile->transform()->GetChild(0)->gameObject();
        if (auto* image = first->GetComponent<engine::ui::Image>()) image->SetSprite(MoreAppsHandler::LoadSprite(moreApp.spriteName));
        if (auto* button = first->GetComponent<engine::ui::Button>()) {
            button->onClick.RemoveAllListeners();
            // The click keeps its own copy of the link, so it doesn't depend on moreApp living
            // until the tap.
            std::string link = moreApp.storeLink;
            button->onClick.AddListener(button, [link] { OpenStoreLinkForGrownUps(link); });
        }
    }
    ShowStrip();
}

void MoreAppsScrollHandler::ShowStrip() {
    auto* panel = _moreAppPanel.get();
    if (!panel || panel->activeSelf()) return;
    panel->SetActive(true);
    PlaceHomeContent(true);
}

// The offset is set from the remembered start value, not added to the current one, so repeated
// calls don't drift: a start of 40 and a strip of 200 give 240 shown and 40 hidden.
void MoreAppsScrollHandler::PlaceHomeContent(bool stripShown) {
    auto* home = _homeScreenElement.get();
    if (!home) return;
    home->SetOffsetMin({homeLeftOffset_ + (stripShown ? moreAppsWidth : 0.f), home->offsetMin().y});
}

} // namespace KidsAppPlugin::Modules::MoreApps
