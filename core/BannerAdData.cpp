#include "core/BannerAdData.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace KidsAppPlugin::Scripts {

engine::AdSize BannerAdData::BannerAdSize() const {
    switch (bannerAdSize) {
    case BannerAdSizeEnum::Banner: return engine::AdSize::Banner();
    case BannerAdSizeEnum::MediumRectangle: return engine::AdSize::MediumRectangle();
    case BannerAdSizeEnum::LeaderBoard: return engine::AdSize::Leaderboard();
    case BannerAdSizeEnum::AdaptiveBanner: {
        float dpi = engine::Screen::dpi() > 0 ? engine::Screen::dpi() : 160.f;
        int widthPoints = static_cast<int>(std::lround(engine::Screen::width() * 160.f / dpi));
        return engine::AdSize::AnchoredAdaptive(widthPoints > 0 ? widthPoints : 320);
    }
    }
    engine::Log::Error("Ad Size Not Proper");
    return engine::AdSize::Banner();
}

} // namespace KidsAppPlugin::Scripts
