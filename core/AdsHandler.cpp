/*
 * Holds back all ad work until the network, remote configuration and device information are ready,
 * then commits to one of two ad routes and forwards show and hide calls to that route's viewers.
 * Start launches the WaitAndLoadAds coroutine, which sets mediationRoute_ and finally _adsStarted;
 * the public calls test these flags before touching a viewer. On the ad-network route the consent
 * callbacks lead to InitializeAdNetwork, which runs its body once. One instance is shared through
 * s_instance and survives scene changes.
 */
#include "core/AdsHandler.h"

#include "core/AdLoadState.h"
#include "core/AppInfoHandler.h"
#include "core/BannerAdViewer.h"
#include "core/ConsentPrivacyButton.h"
#include "core/InterstitialAdViewer.h"
#include "core/MediationAdViewer.h"
#include "core/MrecBannerAdViewer.h"
#include "core/PluginManager.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Network.h"
#include "engine/services/AdNetwork.h"

namespace KidsAppPlugin::Scripts {

namespace {
engine::Ref<AdsHandler> s_instance;
// Shared by every caller of IsNetworkReachable, so several pollers together still write one
// warning per outage.
bool s_warnedNoInternet = false;
engine::AdNetworkService& Sdk() { return engine::AdNetworkService::Get(); }

void FillFromSettings(std::string& id, const char* key) {
    // An id already set on the object wins; the setting only fills an empty one.
    if (id.empty()) id = engine::AppConfig::GetString(key);
}
} // namespace

AdsHandler* AdsHandler::Instance() { return s_instance.get(); }

bool AdsHandler::IsNetworkReachable() {
    if (engine::Network::IsReachable()) {
        // Re-arms the warning, so the next loss of network is logged again.
        s_warnedNoInternet = false;
        return true;
    }
    // Pollers ask every frame; one line per stretch without network is enough.
    if (!s_warnedNoInternet) engine::Log::Warning("No Internet Connection");
    s_warnedNoInternet = true;
    return false;
}

void AdsHandler::Awake() {
    // Unit ids are settings of the build; code carries none.
    FillFromSettings(defaultBannerData.bannerAdId, "ads.bannerUnitId");
    FillFromSettings(_interstitialADUnitId, "ads.interstitialUnitId");
    FillFromSettings(_mrecbannerADUnitId, "ads.mrecUnitId");
}

void AdsHandler::Start() {
    // A second handler, for example after the first scene is loaded again, removes its whole
    // object and returns before starting the coroutine, so ads are not set up twice.
    if (s_instance && s_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    Sdk().SetRaiseAdEventsOnMainThread(true);
    StartCoroutine(WaitAndLoadAds());
}

void AdsHandler::OnDestroy() {
    // A duplicate destroyed by Start also comes through here. The comparison keeps it from
    // clearing the reference to the surviving handler.
    if (s_instance.Raw() == this) s_instance.Reset();
}

engine::Routine AdsHandler::WaitAndLoadAds() {
    // The three waits run one after another, so a missing network also holds back the later
    // checks. If one condition is never met, _adsStarted stays false and show calls do nothing.
    co_await engine::WaitUntil([] { return engine::Network::IsReachable(); });
    // Set once and not cleared when the network drops later, so a layout that has made room for
    // the banner keeps it.
    isNetworkFound_ = true;
    // Instance() is looked up again at each check, so the manager may be created after this
    // coroutine has begun waiting.
    co_await engine::WaitUntil([] { return RemoteConfigManager::Instance() && RemoteConfigManager::Instance()->isServicesInitialized(); });
    engine::Log::Info("Remote config initialised: True");
    co_await engine::WaitUntil([] { return PluginManager::Instance() && PluginManager::Instance()->isGotDeviceInfo; });
    engine::Log::Info("Checking Pluginmanager is gotDeviceinfoTrue");
    co_await engine::WaitForSeconds(0.1f);

    engine::Log::Info("before TimeBetweenInterstitialAdInSecs" + SecondsText(TimeBetweenInterstitialAdInSecs));
    // The manager is tested again because there were further waits since it was last seen; without
    // it the default interval applies.
    TimeBetweenInterstitialAdInSecs = RemoteConfigManager::Instance() ? RemoteConfigManager::Instance()->GetIntertime()
                                                                      : RemoteConfigManager::kDefaultInterstitialSeconds;
    engine::Log::Info("after TimeBetweenInterstitialAdInSecs" + SecondsText(TimeBetweenInterstitialAdInSecs));

    // The route is decided here, once; later calls follow this decision, not a re-read of the flag.
    mediationRoute_ = AppInfoHandler::IsCountryRussia() && MediationAds;
    if (mediationRoute_) {
        engine::Log::Info("Ads: the mediation route");
        // The viewer is looked up, not added, so it must already sit on this object. Without it
        // the route stays chosen and ShowInterstitialAd finds a null viewer and does nothing.
        _mediationAdViewer = GetComponent<MediationAdViewer>();
        if (auto* m = _mediationAdViewer.get()) {
            m->InitializeMediation();
            m->LoadInterstitialAd();
        } else {
            engine::Log::Warning("Ads: the mediation route has no MediationAdViewer; no interstitials this run");
        }
    } else {
        engine::Log::Info("Ads: the ad-network route");
        StartAdNetworkRoute();
    }
    // Set last, after the viewers of the chosen route exist. AdNetworkRouteReady and
    // ShowInterstitialAd rely on this flag to ignore earlier calls.
    _adsStarted = true;
}

void AdsHandler::StartAdNetworkRoute() {
    ConsentStart();
    // A format that is switched off gets no viewer. Its reference stays null, which the show, hide
    // and height methods check for.
    if (hasBannerAds) {
        auto* banner = gameObject()->AddComponent<BannerAdViewer>();
        _bannerAdViewer = banner;
        // The banner needs its unit id, size and position before it is told to load.
        banner->SetBannerData(defaultBannerData);
        banner->StartLoadingAndShowAd();
    }
    if (hasInterstitialAds) {
        // An interstitial viewer already placed on the object is reused, so there are not two of
        // them loading ads.
        auto* viewer = GetComponent<InterstitialAdViewer>();
        if (!viewer) viewer = gameObject()->AddComponent<InterstitialAdViewer>();
        _interstitialAdViewer = viewer;
        viewer->StartLoadingAd();
    }
    if (hasMrecBannerAds) {
        auto* mrec = gameObject()->AddComponent<MrecBannerAdViewer>();
        _mrecbannerAdViewer = mrec;
        mrec->StartLoadingAd();
    }
}

// Consent.
void AdsHandler::ConsentStart() {
    engine::Log::Info("consent start from here");
    // The app is for small children: requests are made as for users under the age of consent.
    engine::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = true;
    // The answer can arrive after this object is gone. The callback therefore holds a Ref and
    // tests it instead of capturing a bare this.
    engine::Ref<AdsHandler> self(this);
    Sdk().UpdateConsentInfo(parameters, [self](std::optional<engine::AdError> error) {
        if (auto* h = self.get()) h->OnConsentInfoUpdated(std::move(error));
    });
}

void AdsHandler::OnConsentInfoUpdated(std::optional<engine::AdError> error) {
    if (error) {
        engine::Log::Error("Consent information could not be updated: " + error->ToString());
        return;
    }
    engine::Ref<AdsHandler> self(this);
    Sdk().LoadAndShowConsentFormIfRequired([self](std::optional<engine::AdError> formError) {
        if (auto* h = self.get()) h->OnConsentFormDismissed(std::move(formError));
    });
    // Asked without waiting for the form to be dismissed: if ads may already be requested, for
    // instance from an earlier consent, the SDK starts now. OnConsentFormDismissed asks again for
    // the case where the answer came from the form.
    if (Sdk().CanRequestAds()) InitializeAdNetwork();
}

void AdsHandler::OnConsentFormDismissed(std::optional<engine::AdError> error) {
    if (error) {
        engine::Log::Error("The consent form failed: " + error->ToString());
        return;
    }
    if (Sdk().CanRequestAds()) InitializeAdNetwork();
    // Privacy buttons can be pressed only when the SDK says the privacy options must be offered.
    // The loop covers the scene active at this moment; buttons created later are not updated by
    // it.
    bool required = Sdk().GetPrivacyOptionsRequirementStatus() == engine::PrivacyOptionsRequirementStatus::Required;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (!root->activeInHierarchy()) continue;
        for (auto* button : root->GetComponentsInChildren<ConsentPrivacyButton>(false))
            if (auto* b = button->privacyButton.get()) b->interactable = required;
    }
}

void AdsHandler::InitializeAdNetwork() {
    // The consent flow can reach here twice; the SDK is started once.
    if (initializeRequested_) return;
    // Set before the call to Initialize, not in its callback, so a second request arriving while
    // the SDK is still starting is turned away too.
    initializeRequested_ = true;
    Sdk().SetRaiseAdEventsOnMainThread(true);
    if (isChildDirected) {
        // The current configuration is read, changed and written back, so its other settings are
        // kept. This happens before Initialize so that the child tags are in place when the SDK
        // starts.
        engine::RequestConfiguration config = Sdk().GetRequestConfiguration();
        config.tagForChildDirectedTreatment = true;
        config.tagForUnderAgeOfConsent = true;
        Sdk().SetRequestConfiguration(config);
    }
    engine::Ref<AdsHandler> self(this);
    Sdk().Initialize([self](const engine::InitializationStatus& status) {
        engine::Log::Info("Ad network initialised with " + std::to_string(status.size()) + " adapters");
        for (const auto& [name, adapter] : status)
            engine::Log::Info("Adapter: " + name + (adapter.state == engine::AdapterState::Ready ? " is initialized." : " not ready."));
        // The adapter lines are written even if the handler has been destroyed; only the flag
        // needs a living object.
        if (auto* h = self.get()) h->isInitialized_ = true;
    });
}

// Show and hide.
bool AdsHandler::IsBannerAdShowing() const { return _bannerAdViewer && _bannerAdViewer->IsShowing; }
bool AdsHandler::IsMrecBannerAdShowing() const { return _mrecbannerAdViewer && _mrecbannerAdViewer->IsShowingmrc; }

void AdsHandler::ShowBannerAd() {
    if (!AdNetworkRouteReady() || !hasBannerAds || !_bannerAdViewer) return;
    _bannerAdViewer->SetAdVisibility(true);
}

void AdsHandler::HideBannerAd() {
    if (!AdNetworkRouteReady() || !hasBannerAds || !_bannerAdViewer) return;
    _bannerAdViewer->SetAdVisibility(false);
}

void AdsHandler::LoadBannerAd() {
    if (!AdNetworkRouteReady() || !hasBannerAds || !_bannerAdViewer) return;
    _bannerAdViewer->DestroyAndReload();
}

void AdsHandler::ShowInterstitialAd() {
    if (!hasInterstitialAds || !_adsStarted) return;
    // The interstitial is the one format both routes offer, so it branches here instead of using
    // AdNetworkRouteReady, which would refuse the mediation route.
    if (mediationRoute_) {
        if (auto* m = _mediationAdViewer.get()) m->showinterstitial_Mediation();
        return;
    }
    if (auto* viewer = _interstitialAdViewer.get()) viewer->ShowInterstitialAd();
}

void AdsHandler::ShowMrecBannerAd() {
    engine::Log::Info("here Mrecbanner show ::::::::::::::::::::::::::::::::::::::");
    if (!AdNetworkRouteReady() || !hasMrecBannerAds || !_mrecbannerAdViewer) return;
    _mrecbannerAdViewer->SetAdVisibility(true);
}

void AdsHandler::HideMrecBannerAd() {
    engine::Log::Info("here Mrecbanner hide ::::::::::::::::::::::::::::::::::::::");
    if (!AdNetworkRouteReady() || !hasMrecBannerAds || !_mrecbannerAdViewer) return;
    _mrecbannerAdViewer->SetAdVisibility(false);
}

void AdsHandler::DestoryandloadMrecBanner() {
    engine::Log::Info("here Mrecbanner destory ::::::::::::::::::::::::::::::::::::::");
    if (!AdNetworkRouteReady() || !hasMrecBannerAds || !_mrecbannerAdViewer) return;
    // The old ad is destroyed before the new load begins, so the viewer does not have to hold two.
    _mrecbannerAdViewer->DestroyAd();
    _mrecbannerAdViewer->StartLoadingAd();
}

// Without a banner viewer the height is 0, so a layout can subtract it without a check of its own.
float AdsHandler::GetGameBannerAdHeight() const { return _bannerAdViewer ? _bannerAdViewer->BannerAdHeightInPixels() : 0.f; }
float AdsHandler::GetGameBannerAdHeightInWorldUnits() const {
    return _bannerAdViewer ? _bannerAdViewer->BannerAdHeightInWorldUnits() : 0.f;
}

void AdsHandler::OpenInspector() {
    Sdk().OpenAdInspector([](std::optional<engine::AdError> error) {
        if (error) engine::Log::Error("AdInspector open nhi hoga" + error->message);
    });
}

void AdsHandler::OnApplicationFocus(bool focus) {
    // On return to the app the banner is shown again only if it counted as showing, so one hidden
    // on purpose stays hidden.
    if (focus && !mediationRoute_ && IsBannerAdShowing()) ShowBannerAd();
}

} // namespace KidsAppPlugin::Scripts
