/*
 * Runs a scripted ad network inside the process. A load takes a HouseAdScript, waits out its delay
 * and ends in an error or a filled ad, whose events follow from showing, clicking and closing it.
 * Banners and interstitials hold the Shared state strongly while Shared refers back to them
 * weakly, so callers own the ads and ads can outlive the network object. Shared also carries the
 * single full-screen place that interstitials compete for. Consent and privacy forms park the
 * caller's callback until the UI or a timer dismisses them; UpdateConsentInfo has to succeed
 * before either form can appear.
 */
#include "engine/services/HouseAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/services/DelayedCalls.h"
#include "engine/services/ServiceReachability.h"
#include "engine/services/ServiceSlot.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {
ServiceSlot<AdNetworkService> g_slot;
const AdError kNetworkError{2, "Network error."};
} // namespace

AdNetworkService& AdNetworkService::Get() { return g_slot.GetOr<HouseAdNetwork>(); }
void AdNetworkService::Set(std::shared_ptr<AdNetworkService> network) { g_slot.Set(std::move(network)); }

// What the network and its ads share: scripts, creatives and what is on screen.
struct HouseAdNetwork::Shared {
    HouseAdScript defaultScript = HouseAdScript::FromSettings();
    std::map<std::string, std::deque<HouseAdScript>> queued;
    CreativeRotation creatives;
    float pixelsPerPoint = static_cast<float>(AppConfig::GetDouble("ads.house.pixelsPerPoint", 1.0));
    float autoCloseSeconds = static_cast<float>(AppConfig::GetDouble("ads.house.autoCloseSeconds", 5.0));
    // Weak, since a banner holds Shared: strong pointers here would form a cycle and keep dropped
    // banners alive.
    std::vector<std::weak_ptr<Banner>> banners;
    // Set while an interstitial is showing. If its owner drops the ad, the pointer expires and the
    // place is free without a close.
    std::weak_ptr<Interstitial> fullScreen;
    int loadRequests = 0;
    // One counter for banners and interstitials, so an id given to ClickAd matches at most one ad.
    int nextId = 1;
    int responses = 0;

    HouseAdScript TakeScript(const std::string& unitId) {
        ++loadRequests;
        if (!AppConfig::GetBool("services.ads", true)) return HouseAdScript::Fail({1, "Ads are switched off."});
        // The unit's own queue goes first, then the one under the empty key. With A queued for
        // "u1" and B for the empty key, three loads of "u1" get A, B and the default.
        for (const std::string& key : {unitId, std::string()}) {
            auto it = queued.find(key);
            if (it != queued.end() && !it->second.empty()) {
                HouseAdScript s = std::move(it->second.front());
                it->second.pop_front();
                return s;
            }
        }
        return defaultScript;
    }

    ResponseInfo MakeResponse(const HouseAdScript& s) {
        ResponseInfo info;
        info.responseId = "house-" + std::to_string(++responses);
        info.mediationAdapterClassName = "HouseAdapter";
        for (auto& source : s.adSources)
            info.adapterResponses.push_back({source, source + " instance", source + "-id", "HouseAdapter", 0});
        return info;
    }
};

// Owned by whoever called CreateBannerView. Loads can be repeated, a failed one leaves the ad
// already loaded in place, and Destroy is final.
class HouseAdNetwork::Banner : public BannerView, public std::enable_shared_from_this<Banner> {
public:
    // The id comes from shared_, not from the parameter, which has been moved from by then; this
    // depends on shared_ being declared before id_.
    Banner(std::shared_ptr<Shared> shared, std::string unitId, AdSize size, AdPosition position)
        : shared_(std::move(shared)), unitId_(std::move(unitId)), size_(size), position_(position), id_(shared_->nextId++) {}

    void LoadAd() override {
        if (destroyed_) return;
        HouseAdScript script = shared_->TakeScript(unitId_);
        // A later LoadAd makes this one stale: with 2 stored in generation_, the posted call
        // holding 1 returns and raises no event.
        int generation = ++generation_;
        std::weak_ptr<Banner> weak = shared_from_this();
        DelayedCalls::Post(script.delaySeconds, [weak, generation, script] {
            auto self = weak.lock();
            if (!self || self->destroyed_ || generation != self->generation_) return;
            if (!ServiceReachability::Reachable()) {
                self->OnBannerAdLoadFailed(kNetworkError);
                return;
            }
            if (!script.fill) {
                self->OnBannerAdLoadFailed(script.error);
                return;
            }
            // State first, then the loaded event, then the impression. MaybeImpression looks at
            // the state again, so a handler that hides or destroys the banner prevents the
            // impression.
            self->loaded_ = true;
            self->impressed_ = false;
            self->script_ = script;
            self->creative_ = self->shared_->creatives.Next();
            self->response_ = self->shared_->MakeResponse(script);
            self->OnBannerAdLoaded();
            self->MaybeImpression();
        });
    }
    void Show() override {
        if (destroyed_) return;
        visible_ = true;
        // Posted so that the events come after Show has returned. Before the first fill there is
        // nothing to post, as the load itself calls MaybeImpression when it fills.
        if (loaded_) DelayedCalls::Post(0, [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->MaybeImpression();
        });
    }
    void Hide() override { visible_ = false; }
    void Destroy() override {
        destroyed_ = true;
        loaded_ = false;
        visible_ = false;
    }
    float GetHeightInPixels() const override { return size_.height * shared_->pixelsPerPoint; }
    float GetWidthInPixels() const override { return size_.width * shared_->pixelsPerPoint; }
    ResponseInfo GetResponseInfo() const override { return response_; }
    const std::string& UnitId() const override { return unitId_; }

    bool OnScreen() const { return loaded_ && visible_ && !destroyed_; }
    void Describe(VisibleAd& v) const {
        v.id = id_, v.unitId = unitId_, v.size = size_, v.position = position_, v.creative = creative_;
        v.fullScreen = false, v.heightPixels = GetHeightInPixels(), v.widthPixels = GetWidthInPixels();
    }
    int id() const { return id_; }
    void Click() {
        if (!OnScreen()) return;
        OnAdClicked();
        OnAdFullScreenContentOpened();
        DelayedCalls::Post(0, [weak = weak_from_this()] {
            if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdFullScreenContentClosed();
        });
    }

private:
    // One impression, and its revenue, per loaded ad once it is on screen.
    void MaybeImpression() {
        // Hiding and showing the same ad again adds no second payment; LoadAd's fill clears
        // impressed_ and lets the new ad count.
        if (!OnScreen() || impressed_) return;
        impressed_ = true;
        OnAdImpressionRecorded();
        OnAdPaid(AdValue{script_.paidMicros, script_.currency});
    }

    std::shared_ptr<Shared> shared_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    int id_;
    int generation_ = 0;
    // visible_ starts true, so a banner appears on its first fill without a call to Show.
    bool loaded_ = false, visible_ = true, destroyed_ = false, impressed_ = false;
    HouseAdScript script_;
    std::string creative_;
    ResponseInfo response_;
};

// Made once its load has filled, and good for one show: shown_ is not reset, so another show needs
// another load.
class HouseAdNetwork::Interstitial : public InterstitialAd, public std::enable_shared_from_this<Interstitial> {
public:
    Interstitial(std::shared_ptr<Shared> shared, std::string unitId, HouseAdScript script)
        : shared_(std::move(shared)), unitId_(std::move(unitId)), script_(std::move(script)), id_(shared_->nextId++) {
        creative_ = shared_->creatives.Next();
        response_ = shared_->MakeResponse(script_);
    }

    bool CanShowAd() const override { return !shown_ && !destroyed_ && shared_->fullScreen.expired(); }
    void Show() override {
        std::weak_ptr<Interstitial> weak = shared_from_this();
        // The error is posted rather than raised here. showFails takes precedence with code 1;
        // otherwise code 2 tells an ad already shown from one blocked by another ad.
        if (!CanShowAd() || script_.showFails) {
            AdError error = script_.showFails ? AdError{1, "The ad failed to show."}
                                              : AdError{2, shown_ ? "The ad has already been shown." : "The ad cannot be shown now."};
            DelayedCalls::Post(0, [weak, error] {
                if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdFullScreenContentFailed(error);
            });
            return;
        }
        // The place is claimed before the opened event is posted, so another interstitial shown in
        // the same frame is refused.
        shown_ = true;
        showing_ = true;
        shared_->fullScreen = weak;
        DelayedCalls::Post(0, [weak] {
            auto self = weak.lock();
            // A close or Destroy before this runs cancels the opened, impression and paid events
            // together.
            if (!self || !self->showing_) return;
            self->OnAdFullScreenContentOpened();
            self->OnAdImpressionRecorded();
            self->OnAdPaid(AdValue{self->script_.paidMicros, self->script_.currency});
        });
        // The timer is tied to this ad, and Close returns if the ad is already closed, so a timer
        // that fires after an early close does nothing.
        if (shared_->autoCloseSeconds > 0)
            DelayedCalls::Post(shared_->autoCloseSeconds, [weak] {
                if (auto self = weak.lock()) self->Close();
            });
    }
    // Takes the ad off screen without the closed event, which Close does raise.
    void Destroy() override {
        destroyed_ = true;
        if (showing_) {
            showing_ = false;
            shared_->fullScreen.reset();
        }
    }
    ResponseInfo GetResponseInfo() const override { return response_; }

    void Close() {
        if (!showing_) return;
        showing_ = false;
        // The place is freed before the event, so a handler can show the next interstitial
        // straight away.
        shared_->fullScreen.reset();
        OnAdFullScreenContentClosed();
    }
    void Click() {
        if (showing_) OnAdClicked();
    }
    void Describe(VisibleAd& v) const {
        v.id = id_, v.unitId = unitId_, v.size = AdSize{0, 0}, v.position = AdPosition::Center, v.creative = creative_;
        v.fullScreen = true, v.heightPixels = 0, v.widthPixels = 0;
    }
    int id() const { return id_; }

private:
    std::shared_ptr<Shared> shared_;
    std::string unitId_;
    HouseAdScript script_;
    int id_;
    bool shown_ = false, showing_ = false, destroyed_ = false;
    std::string creative_;
    ResponseInfo response_;
};

HouseAdNetwork::HouseAdNetwork() : shared_(std::make_shared<Shared>()) {
    consent_.formRequired = AppConfig::GetBool("ads.house.consentFormRequired", false);
    consent_.privacyOptionsRequired = AppConfig::GetBool("ads.house.privacyOptionsRequired", true);
    adapters_ = {{"HouseAdapter", {AdapterState::Ready, "Ready", 0}}};
}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::SetDefaultScript(HouseAdScript script) { shared_->defaultScript = std::move(script); }
void HouseAdNetwork::QueueLoad(HouseAdScript script, const std::string& unitId) {
    shared_->queued[unitId].push_back(std::move(script));
}
void HouseAdNetwork::SetConsentScript(ConsentScript script) { consent_ = std::move(script); }
void HouseAdNetwork::SetAdapters(InitializationStatus adapters) { adapters_ = std::move(adapters); }
void HouseAdNetwork::SetInitializeDelay(float seconds) { initDelay_ = seconds; }
void HouseAdNetwork::SetAutoCloseSeconds(float seconds) { shared_->autoCloseSeconds = seconds; }
void HouseAdNetwork::SetPixelsPerPoint(float scale) { shared_->pixelsPerPoint = scale > 0 ? scale : 1; }
int HouseAdNetwork::LoadRequests() const { return shared_->loadRequests; }

// For work that uses this object: life_ goes along as a token that ends with it. Work that holds
// copies alone goes to DelayedCalls::Post directly.
void HouseAdNetwork::Later(float seconds, std::function<void()> work) {
    DelayedCalls::PostWhileAlive(seconds, life_, std::move(work));
}

std::vector<HouseAdNetwork::VisibleAd> HouseAdNetwork::VisibleAds() const {
    std::vector<VisibleAd> out;
    VisibleAds(out);
    return out;
}

void HouseAdNetwork::VisibleAds(std::vector<VisibleAd>& out) const {
    size_t n = 0;
    auto next = [&]() -> VisibleAd& {
        if (n == out.size()) out.emplace_back();
        return out[n++];
    };
    auto& banners = shared_->banners;
    // Dropped banners are removed here, on the drawing call. A const method can do this because
    // shared_ points to state that is not const.
    std::erase_if(banners, [](auto& w) { return w.expired(); });
    for (auto& w : banners)
        if (auto b = w.lock(); b && b->OnScreen()) b->Describe(next());
    if (auto i = shared_->fullScreen.lock()) i->Describe(next());
    out.resize(n);
}

void HouseAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    ++initializeCalls_;
    auto adapters = adapters_;
    Later(initDelay_, [this, adapters, onComplete = std::move(onComplete)] {
        initialized_ = true;
        if (onComplete) onComplete(adapters);
    });
}

void HouseAdNetwork::OpenAdInspector(AdErrorCallback onClosed) {
    if (!AppConfig::GetBool("developer.showAdInspector", false)) {
        DelayedCalls::Post(0, [onClosed] {
            if (onClosed) onClosed(AdError{0, "The ad inspector is switched off."});
        });
        return;
    }
    inspectorOpen_ = true;
    inspectorDone_ = onClosed ? std::move(onClosed) : [](std::optional<AdError>) {};
}

void HouseAdNetwork::CloseAdInspector() {
    if (!inspectorOpen_) return;
    inspectorOpen_ = false;
    auto done = std::exchange(inspectorDone_, nullptr);
    if (done) done(std::nullopt);
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) {
    // The list gets a weak pointer, so the returned one is the sole owner; dropping it removes the
    // banner.
    auto banner = std::make_shared<Banner>(shared_, unitId, size, position);
    shared_->banners.push_back(banner);
    return banner;
}

void HouseAdNetwork::LoadInterstitial(const std::string& unitId,
                                      std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> onLoaded) {
    HouseAdScript script = shared_->TakeScript(unitId);
    // The posted work holds Shared instead of this, so it can finish without the network object.
    auto shared = shared_;
    DelayedCalls::Post(script.delaySeconds, [shared, unitId, script, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (!ServiceReachability::Reachable()) onLoaded(nullptr, kNetworkError);
        else if (!script.fill) onLoaded(nullptr, script.error);
        else onLoaded(std::make_shared<Interstitial>(shared, unitId, script), std::nullopt);
    });
}

void HouseAdNetwork::CloseFullScreenAd() {
    if (auto i = shared_->fullScreen.lock()) i->Close();
}

void HouseAdNetwork::ClickAd(int id) {
    for (auto& w : shared_->banners)
        if (auto b = w.lock(); b && b->id() == id) b->Click();
    if (auto i = shared_->fullScreen.lock(); i && i->id() == id) i->Click();
}

void HouseAdNetwork::UpdateConsentInfo(const ConsentRequestParameters& parameters, AdErrorCallback onUpdated) {
    config_.tagForUnderAgeOfConsent = parameters.tagForUnderAgeOfConsent;
    Later(0, [this, onUpdated = std::move(onUpdated)] {
        // A failed update leaves the status and consentUpdated_ as they were, so consent obtained
        // earlier still counts.
        if (consent_.updateError) {
            if (onUpdated) onUpdated(consent_.updateError);
            return;
        }
        consentUpdated_ = true;
        // Consent already given survives later updates, and the form is not asked for again.
        if (consentStatus_ != ConsentStatus::Obtained)
            consentStatus_ = consent_.formRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
        if (onUpdated) onUpdated(std::nullopt);
    });
}

void HouseAdNetwork::LoadAndShowConsentFormIfRequired(AdErrorCallback onDismissed) {
    // Covers Unknown too: called before a successful update, this reports no error and shows no
    // form.
    if (consentStatus_ != ConsentStatus::Required) {
        DelayedCalls::Post(0, [onDismissed] {
            if (onDismissed) onDismissed(std::nullopt);
        });
        return;
    }
    // A non-empty consentFormDone_ is what marks the form as showing, so a missing callback is
    // replaced by one that does nothing.
    consentFormDone_ = onDismissed ? std::move(onDismissed) : [](std::optional<AdError>) {};
    // Dismissal by timer counts as consent.
    if (shared_->autoCloseSeconds > 0) Later(shared_->autoCloseSeconds, [this] { DismissConsentForm(true); });
}

void HouseAdNetwork::DismissConsentForm(bool consentGiven) {
    auto done = std::exchange(consentFormDone_, nullptr);
    if (!done) return;
    // The scripted error wins over the answer: the status is left alone even with consentGiven
    // true.
    if (consent_.formError) {
        done(consent_.formError);
        return;
    }
    // Set before the callback, so CanRequestAds() is already true inside it. A refusal leaves
    // Required, and the form can be shown again.
    if (consentGiven) consentStatus_ = ConsentStatus::Obtained;
    done(std::nullopt);
}

bool HouseAdNetwork::CanRequestAds() const {
    return consentStatus_ == ConsentStatus::Obtained || consentStatus_ == ConsentStatus::NotRequired;
}

PrivacyOptionsRequirementStatus HouseAdNetwork::GetPrivacyOptionsRequirementStatus() const {
    if (!consentUpdated_) return PrivacyOptionsRequirementStatus::Unknown;
    return consent_.privacyOptionsRequired ? PrivacyOptionsRequirementStatus::Required
                                           : PrivacyOptionsRequirementStatus::NotRequired;
}

void HouseAdNetwork::ShowPrivacyOptionsForm(AdErrorCallback onDismissed) {
    // Unknown is refused as well, so before the first successful update the caller gets error 4.
    if (GetPrivacyOptionsRequirementStatus() != PrivacyOptionsRequirementStatus::Required) {
        DelayedCalls::Post(0, [onDismissed] {
            if (onDismissed) onDismissed(AdError{4, "Privacy options are not required.", "consent"});
        });
        return;
    }
    privacyFormDone_ = onDismissed ? std::move(onDismissed) : [](std::optional<AdError>) {};
    if (shared_->autoCloseSeconds > 0) Later(shared_->autoCloseSeconds, [this] { DismissPrivacyForm(); });
}

void HouseAdNetwork::DismissPrivacyForm() {
    auto done = std::exchange(privacyFormDone_, nullptr);
    // privacyFormError is empty unless scripted, which reports success; the consent status does
    // not change.
    if (done) done(consent_.privacyFormError);
}

} // namespace engine
