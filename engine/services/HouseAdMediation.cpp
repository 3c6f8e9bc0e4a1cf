/*
 * Plays an ad mediation SDK whose outcomes come from scripts. A load takes a script, marks its
 * format's slot as loading and finishes later through DelayedCalls, either filling the slot or
 * reporting an error. A show spends a ready slot, takes the one full-screen place and posts the
 * opened and revenue events; CloseFullScreenAd, called by the UI or a timer, frees the place
 * again. Init has to complete before a load does, or that load fails with code 508.
 */
#include "engine/services/HouseAdMediation.h"

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/services/DelayedCalls.h"
#include "engine/services/ServiceReachability.h"
#include "engine/services/ServiceSlot.h"

#include <cctype>

namespace engine {

namespace {
ServiceSlot<AdMediationService> g_slot;

// Keys are nine hexadecimal characters; anything else is most likely a settings mistake.
bool LooksLikeAppKey(const std::string& key) {
    if (key.size() != 9) return false;
    // unsigned char matters: std::isxdigit is undefined for a negative value, which a plain char
    // can hold for bytes above 127.
    for (unsigned char c : key)
        if (!std::isxdigit(c)) return false;
    return true;
}

const char* FormatName(HouseAdMediation::Format f) {
    switch (f) {
    case HouseAdMediation::Format::Interstitial: return "interstitial";
    case HouseAdMediation::Format::Banner: return "banner";
    case HouseAdMediation::Format::Rewarded: return "rewarded_video";
    }
    return "?";
}
} // namespace

std::string MediationAdInfo::ToString() const {
    return "adUnit: " + adUnit + ", adNetwork: " + adNetwork + ", instanceName: " + instanceName;
}

std::string MediationError::ToString() const { return "code: " + std::to_string(code) + ", description: " + description; }

AdMediationService& AdMediationService::Get() { return g_slot.GetOr<HouseAdMediation>(); }
void AdMediationService::Set(std::shared_ptr<AdMediationService> service) { g_slot.Set(std::move(service)); }

HouseAdMediation::HouseAdMediation() : defaultScript_(HouseAdScript::FromSettings()) {
    autoClose_ = static_cast<float>(AppConfig::GetDouble("ads.house.autoCloseSeconds", 5.0));
}

HouseAdMediation::~HouseAdMediation() = default;

// The work passed here captures a bare this, so it travels with life_, the token that is destroyed
// along with this object. Post such work through here, not straight to DelayedCalls.
void HouseAdMediation::Later(float seconds, std::function<void()> work) {
    DelayedCalls::PostWhileAlive(seconds, life_, std::move(work));
}

HouseAdMediation::Slot& HouseAdMediation::SlotOf(Format format) {
    switch (format) {
    case Format::Banner: return banner_;
    case Format::Rewarded: return rewarded_;
    default: return interstitial_;
    }
}

void HouseAdMediation::QueueLoad(Format format, HouseAdScript script) {
    queued_[static_cast<int>(format)].push_back(std::move(script));
}

HouseAdScript HouseAdMediation::Take(Format format) {
    // Checked before the queue, so loads made while the setting is off leave queued scripts in
    // place for later ones.
    if (!AppConfig::GetBool("services.mediation", true)) return HouseAdScript::Fail({510, "Mediation is switched off."});
    auto& q = queued_[static_cast<int>(format)];
    if (q.empty()) return defaultScript_;
    HouseAdScript s = std::move(q.front());
    q.pop_front();
    return s;
}

int HouseAdMediation::LoadRequests(Format format) const {
    switch (format) {
    case Format::Banner: return banner_.requests;
    case Format::Rewarded: return rewarded_.requests;
    default: return interstitial_.requests;
    }
}

std::vector<HouseAdMediation::Shown> HouseAdMediation::OnScreen() const {
    std::vector<Shown> out;
    OnScreen(out);
    return out;
}

void HouseAdMediation::OnScreen(std::vector<Shown>& out) const {
    size_t n = 0;
    auto put = [&](Format format, const std::string& creative, const std::string& placement, AdSize size, AdPosition position) {
        // Grows the vector only past the entries already there. With three old entries and two ads
        // on screen, two are overwritten and the resize below drops the third.
        if (n == out.size()) out.emplace_back();
        Shown& s = out[n++];
        s.format = format, s.creative = creative, s.placement = placement, s.size = size, s.position = position;
    };
    if (banner_.ready && bannerVisible_) put(Format::Banner, banner_.creative, banner_.placement, bannerSize_, bannerPosition_);
    if (fullScreen_) {
        auto& slot = *fullScreen_ == Format::Rewarded ? rewarded_ : interstitial_;
        put(*fullScreen_, slot.creative, slot.placement, AdSize{0, 0}, AdPosition::Center);
    }
    out.resize(n);
}

void HouseAdMediation::ValidateIntegration() {
    validated_ = true;
    Log::Info("Ad mediation integration: house adapter present and ready");
}

void HouseAdMediation::Init(const std::string& appKey, std::function<void()> onComplete) {
    // Without a key onComplete is not called. A key of the wrong shape gets a warning and goes on.
    if (appKey.empty()) {
        Log::Error("Ad mediation was started without an app key; it stays uninitialised");
        return;
    }
    if (!LooksLikeAppKey(appKey)) Log::Warning("Ad mediation app key is not nine hexadecimal characters");
    Later(initDelay_, [this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        OnInitializationCompleted();
        if (onComplete) onComplete();
    });
}

// A load that a newer one replaces is dropped when it completes.
void HouseAdMediation::Load(Format format, Slot& slot, std::function<void(Slot&)> onFill,
                            std::function<void(const MediationError&)> onFail) {
    // Taken at the request rather than at completion, so queued scripts match the order of the
    // load calls whatever their delays.
    HouseAdScript script = Take(format);
    slot.loading = true;
    slot.ready = false;
    ++slot.requests;
    // Example: load 1 waits 3 seconds and load 2, made right after it, waits 1. Load 2 fills
    // first; when load 1 wakes it holds generation 1 against the slot's 2 and returns without
    // calling onFill or onFail.
    int generation = ++slot.generation;
    Later(script.delaySeconds, [this, format, generation, script, onFill = std::move(onFill), onFail = std::move(onFail)] {
        Slot& s = SlotOf(format);
        if (s.generation != generation || !s.loading) return;
        s.loading = false;
        // These conditions are tested when the delay ends, so a load started before Init completes
        // can still fill. The first one that applies decides the code: uninitialised and offline
        // gives 508, not 520.
        if (!initialized_) {
            onFail(MediationError{508, "The SDK is not initialised"});
            return;
        }
        if (!ServiceReachability::Reachable()) {
            onFail(MediationError{520, "No internet connection"});
            return;
        }
        if (!script.fill) {
            onFail(MediationError{script.error.code, script.error.message});
            return;
        }
        s.ready = true;
        s.script = script;
        s.creative = creatives_.Next();
        s.info = {FormatName(format), script.adSources.empty() ? "house" : script.adSources.back(), "House"};
        onFill(s);
    });
}

void HouseAdMediation::LoadInterstitial() {
    Load(Format::Interstitial, interstitial_, [this](Slot& s) { OnInterstitialReady(s.info); },
         [this](const MediationError& e) { OnInterstitialLoadFailed(e); });
}

void HouseAdMediation::ShowFullScreen(Format format, Slot& slot, const std::string& placement) {
    bool interstitial = format == Format::Interstitial;
    if (!slot.ready || fullScreen_ || slot.script.showFails) {
        MediationError error{interstitial ? 509 : 1023, slot.ready ? "Show failed" : "No ads to show"};
        MediationAdInfo info = slot.info;
        Later(0, [this, interstitial, error, info] {
            if (interstitial) OnInterstitialShowFailed(error, info);
        });
        return;
    }
    // One fill pays for one show. This and fullScreen_ change before the function returns, so a
    // second show in the same frame is refused even though the opened event is still to come.
    slot.ready = false;
    slot.showing = true;
    slot.placement = placement;
    fullScreen_ = format;
    // Copies, because a new load may refill the slot before the posted work runs.
    MediationAdInfo info = slot.info;
    HouseAdScript script = slot.script;
    Later(0, [this, interstitial, info, script] {
        if (interstitial) OnInterstitialOpened(info);
        else OnRewardedOpened(info);
        // paidMicros counts millionths of a currency unit: 2500000 becomes 2.5, which
        // std::to_string writes as 2.500000.
        double value = static_cast<double>(script.paidMicros) / 1e6;
        std::string text = "adUnit: " + info.adUnit + ", adNetwork: " + info.adNetwork + ", revenue: " + std::to_string(value);
        OnImpressionDataReady(ImpressionData{text, text + ", currency: " + script.currency + ", instanceName: " + info.instanceName});
    });
    // Closing by timer counts as watching to the end, so a rewarded ad pays out.
    if (autoClose_ > 0) Later(autoClose_, [this] { CloseFullScreenAd(true); });
}

void HouseAdMediation::ShowInterstitial(const std::string& placement) {
    ShowFullScreen(Format::Interstitial, interstitial_, placement);
}

void HouseAdMediation::CloseFullScreenAd(bool rewardEarned) {
    if (!fullScreen_) return;
    Format format = *fullScreen_;
    // Released before the events, so the place is free for a show started by a handler, and a
    // second close returns early.
    fullScreen_.reset();
    Slot& slot = SlotOf(format);
    slot.showing = false;
    if (format == Format::Interstitial) {
        OnInterstitialClosed(slot.info);
        return;
    }
    if (rewardEarned) OnRewarded(slot.placement, slot.info);
    OnRewardedClosed(slot.info);
    OnRewardedUnavailable();
}

void HouseAdMediation::LoadBanner(AdSize size, AdPosition position, const std::string& placement) {
    bannerSize_ = size;
    bannerPosition_ = position;
    banner_.placement = placement;
    bannerVisible_ = true;
    Load(Format::Banner, banner_, [this](Slot& s) { OnBannerLoaded(s.info); },
         [this](const MediationError& e) { OnBannerLoadFailed(e); });
}

void HouseAdMediation::DisplayBanner() { bannerVisible_ = true; }
void HouseAdMediation::HideBanner() { bannerVisible_ = false; }

void HouseAdMediation::DestroyBanner() {
    banner_.ready = false;
    banner_.loading = false;
    // Makes a load still under way stale, so it cannot bring the banner back. Unlike HideBanner,
    // this drops the fill, and a new LoadBanner is needed.
    ++banner_.generation;
    bannerVisible_ = false;
}

void HouseAdMediation::LoadRewardedVideo() {
    Load(Format::Rewarded, rewarded_, [this](Slot& s) { OnRewardedAvailable(s.info); },
         [this](const MediationError&) { OnRewardedUnavailable(); });
}

void HouseAdMediation::ShowRewardedVideo(const std::string& placement) {
    ShowFullScreen(Format::Rewarded, rewarded_, placement);
}

} // namespace engine
