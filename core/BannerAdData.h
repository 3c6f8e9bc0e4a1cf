#pragma once
#include <string>

#include "engine/services/AdTypes.h"

namespace KidsAppPlugin::Scripts {

enum class BannerAdSizeEnum { Banner = 0, MediumRectangle = 2, LeaderBoard = 4, AdaptiveBanner = 5 };

// The settings of one banner. Unit ids come from the settings file, never from code.
struct BannerAdData {
    std::string bannerAdTestId;
    bool useTestAd = false;
    std::string bannerAdId;
    BannerAdSizeEnum bannerAdSize = BannerAdSizeEnum::Banner;
    engine::AdPosition adPosition = engine::AdPosition::Top;
    bool showBannerAtStart = true;

    const std::string& BannerADUnitId() const { return useTestAd ? bannerAdTestId : bannerAdId; }
    // An unknown size is logged and gives the standard banner.
    engine::AdSize BannerAdSize() const;
};

} // namespace KidsAppPlugin::Scripts
