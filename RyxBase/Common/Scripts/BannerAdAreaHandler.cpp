#include "RyxBase/Common/Scripts/BannerAdAreaHandler.h"

#include "core/AdsHandler.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Tinyvale::Games::Common::Scripts {

using KidsAppPlugin::Scripts::AdsHandler;

void BannerAdAreaHandler::Start() { StartCoroutine(FitToBanner()); }

engine::Routine BannerAdAreaHandler::FitToBanner() {
    _canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
    _rectTransform = gameObject()->GetComponent<engine::ui::RectTransform>();
    _image = gameObject()->GetComponent<engine::ui::Graphic>();
    if (_image) _image->SetEnabled(false);
    if (_canvas) _canvas->worldCamera = engine::Camera::main();
    co_await engine::WaitUntil([] { return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized(); });
    if (_image) _image->SetEnabled(true);
    // The ads start before their banner has loaded, so the strip follows the banner's height as it
    // arrives (or changes) instead of keeping the empty one it found first.
    float applied = -1;
    for (;;) {
        auto* ads = AdsHandler::Instance();
        const float height = (ads ? ads->GetGameBannerAdHeight() : 0.f) + kMargin;
        // The strip keeps its width.
        if (height != applied && _rectTransform)
            _rectTransform->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, height);
        applied = height;
        co_await engine::NextFrame{};
    }
}

} // namespace Tinyvale::Games::Common::Scripts
