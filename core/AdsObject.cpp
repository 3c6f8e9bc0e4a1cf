/*
 * Describes the persistent ads object as a template and creates it. CreateServiceObjects registers
 * the template if needed and instantiates it, which runs BuildAdsObject to add the components and
 * copy the switches from the settings.
 */
#include "core/AdsObject.h"

#include "core/AdsHandler.h"
#include "core/HouseAdCanvas.h"
#include "core/MediationAdViewer.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/AppConfig.h"

namespace KidsAppPlugin::Scripts {

namespace {
void BuildAdsObject(engine::GameObject& root) {
    // The ads front end reads the remote values; both survive scene changes on this object.
    root.AddComponent<RemoteConfigManager>();
    root.AddComponent<MediationAdViewer>();
    auto* ads = root.AddComponent<AdsHandler>();
    // A missing setting counts as on. This one value switches banner, interstitial and medium
    // rectangle together.
    bool on = engine::AppConfig::GetBool("services.ads", true);
    ads->hasBannerAds = ads->hasInterstitialAds = ads->hasMrecBannerAds = on;
    ads->MediationAds = engine::AppConfig::GetBool("services.mediation", true);
    ads->isChildDirected = true;
    ads->defaultBannerData.bannerAdSize = BannerAdSizeEnum::Banner;
    ads->defaultBannerData.adPosition = engine::AdPosition::Top;
    ads->defaultBannerData.showBannerAtStart = true;
    root.AddComponent<HouseAdCanvas>();
}
} // namespace

void RegisterAdsObjectTemplate() { engine::Templates::Register(kAdsObjectTemplate, BuildAdsObject); }

void CreateServiceObjects() {
    // A template already registered under this name is kept, so repeated calls do not register it
    // again.
    if (!engine::Templates::Has(kAdsObjectTemplate)) RegisterAdsObjectTemplate();
    engine::Instantiate(kAdsObjectTemplate);
}

} // namespace KidsAppPlugin::Scripts
