/*
 * Shows the promotion's thumbnail video and opens its store page. The routine waits for
 * QuenbyPromoVideoHandler to report ready and then plays the cached file; the button reads its
 * store details from the same handler. Start must come before the routine finishes, because it
 * hides the panel and stops the player.
 */
#include "shell/QuenbyPromo/QuenbyPromoHandler.h"

#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/video/VideoPlayer.h"
#include "shell/QuenbyPromo/NativeAppStoreHandler.h"
#include "shell/QuenbyPromo/QuenbyPromoVideoHandler.h"

void QuenbyPromoHandler::Start() {
    if (auto* panel = morviPromoThumbPanel.get()) panel->SetActive(false);
    if (auto* player = morviThumbVideoPlayer.get()) player->Stop();
}

void QuenbyPromoHandler::OpenQuenbyInAppStore() {
    if (!_isFirstTime) {
        OpenNativeAppStore();
        return;
    }
    auto* app = PluginManager::Instance();
    // Without the app object there is no gate to ask, so the press is dropped and the next one is
    // still treated as the first.
    if (!app) {
        engine::Log::Warning("Promotion: no app object for the parental gate; the store stays closed");
        return;
    }
    engine::Ref<QuenbyPromoHandler> self(this);
    app->ShowParentalGate([self] {
        // Cleared inside the callback, so a gate that is closed without access is shown again on
        // the next press. The Ref covers a panel destroyed while the gate is open; the store call
        // is static and needs no panel.
        if (auto* h = self.get()) h->_isFirstTime = false;
        OpenNativeAppStore();
    });
}

void QuenbyPromoHandler::OpenNativeAppStore() {
    auto* promo = QuenbyPromoVideoHandler::Instance();
    // Until the video handler has filled its local data there is no link, and the press does
    // nothing.
    if (!promo || !promo->GetMorviPromoData()) return;
    const auto& data = *promo->GetMorviPromoData();
    NativeAppStoreHandler::OpenApp(std::to_string(data.AppleAppId), data.CampaignParameter, data.AppLink);
}

engine::Routine QuenbyPromoHandler::ShowQuenbyPromoThumb() {
    auto ready = [] {
        auto* promo = QuenbyPromoVideoHandler::Instance();
        return promo && promo->IsReady;
    };
    engine::Log::Info(std::string("Promotion: Not Ready   ") + (ready() ? "True" : "False"));
    // There is no timeout: if the promotion never becomes ready, the panel stays hidden and the
    // routine keeps waiting.
    co_await engine::WaitUntil(ready);
    auto* promo = QuenbyPromoVideoHandler::Instance();
    std::string path = promo && promo->GetMorviPromoData() ? promo->GetMorviPromoData()->ThumbnailVideoLink : std::string();
    engine::Log::Info("Promotion: Video Ready " + path);
    if (auto* panel = morviPromoThumbPanel.get()) panel->SetActive(true);
    if (auto* player = morviThumbVideoPlayer.get()) {
        player->url = path;
        player->Play();
    }
}
