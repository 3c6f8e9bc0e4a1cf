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
    const float height = AdsHandler::Instance()->GetGameBannerAdHeight() + kMargin;
    // The strip keeps its width.
    if (_rectTransform) _rectTransform->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, height);
    if (_image) _image->SetEnabled(true);
}

} // namespace Tinyvale::Games::Common::Scripts
