/*
 * Sizes and places the banner's backdrop in one coroutine begun by Start, after the ads are
 * initialised.
 */
#include "core/BannerSpriteHandler.h"

#include "core/AdsHandler.h"
#include "engine/core/GameObject.h"

namespace KidsAppPlugin::Scripts {

void BannerSpriteHandler::Start() { StartCoroutine(Place()); }

engine::Routine BannerSpriteHandler::Place() {
    auto* ads = AdsHandler::Instance();
    auto* sprite = bannerSpriteRenderer.get();
    if (!ads || !ads->IsNetworkFound()) {
        if (sprite) sprite->gameObject()->SetActive(false);
        co_return;
    }
    co_await engine::WaitUntil([] { return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized(); });
    // The wait can last many frames, so the sprite and the ads object are fetched again rather
    // than reusing the pointers taken before it.
    if (auto* s = bannerSpriteRenderer.get(); s && AdsHandler::Instance()) {
        s->size = {s->size.x, AdsHandler::Instance()->GetGameBannerAdHeightInWorldUnits() + kMargin};
        s->transform()->SetPosition({0, kScreenHalfHeight, 0});
    }
    co_await engine::NextFrame{};
}

} // namespace KidsAppPlugin::Scripts
