#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/SharedValue.h"
#include "engine/services/Task.h"
#include "utils/GameUtils/SingletonBehaviour.h"

// Turns the remote configuration into the values the app reads. The fetch chain runs on service
// worker threads and writes only the shared fields below; screens on the main thread poll the ready
// flag and read the fields. Lives on a persistent object of the first scene.
class RemoteConfigManager : public NUX::GameUtils::SingletonBehaviour<RemoteConfigManager> {
public:
    // Every field starts with its in-code default, so a reader always gets a usable value.
    struct Fields {
        std::atomic<bool> isServicesInitialized{false};
        std::atomic<bool> chainStarted{false};
        engine::SharedValue<bool> icCountryRussia{false};
        engine::SharedValue<std::string> selectionScreenLayout{"FarmStyle"};
        engine::SharedValue<bool> canShowOnboarding{true};
        engine::SharedValue<std::string> iconOrder{"0_1_5_3_6_12_8_9_10_11_17_13_14_15_16_22_18_19_20_21_25_23_24_26_4_2_7"};
        engine::SharedValue<std::string> introVideoStyle{"Default"};
        engine::SharedValue<std::string> onboardingStyle{"Default"};
        engine::SharedValue<std::string> newGameValue{"Default"};
        engine::SharedValue<std::string> dummy{"dummy"};
        engine::SharedValue<std::string> interstitial_timer{"90"};
        engine::SharedValue<std::string> popup_status{"popup_withmrec"};
    };

    static constexpr float kDefaultInterstitialSeconds = 90;
    // No remote value brings interstitials closer than this: in a toddler app an ad must not
    // follow every short game.
    static constexpr float kMinInterstitialSeconds = 30;

    // The ready flag: set once the fetch has ended, whatever its outcome, and after any fetched
    // values have been copied, so a reader that sees it never sees stale defaults.
    bool isServicesInitialized() const { return fields_->isServicesInitialized.load(); }

    bool IsCountryRussia() const { return fields_->icCountryRussia.Get(); }
    std::string SelectionScreenLayout() const { return fields_->selectionScreenLayout.Get(); }
    bool CanShowOnBoarding() const { return fields_->canShowOnboarding.Get(); }
    std::string GetIconOrder() const { return fields_->iconOrder.Get(); }
    std::string GetIntroVideoStyle() const { return fields_->introVideoStyle.Get(); }
    std::string GetOnboardingStyle() const { return fields_->onboardingStyle.Get(); }
    std::string GetNewGameValue() const { return fields_->newGameValue.Get(); }
    std::string GetDummyValue() const { return fields_->dummy.Get(); }
    // The minimum seconds between interstitials; the in-code 90 when the text is not a number, and
    // never less than kMinInterstitialSeconds.
    float GetIntertime() const;
    std::string Getpopupstatus() const { return fields_->popup_status.Get(); }

    // A later copy (the first scene visited again) goes, so readers keep the values of the run.
    void Awake() override;

    // The chain's steps (worker threads; they touch only the shared fields).
    void InitializeServices();
    engine::Task<void> FetchDataAsync();
    void FetchComplete(engine::Task<void> fetchTask);

    // What the chain holds on to, so that it never reaches into the component from a worker.
    std::shared_ptr<Fields> fields() const { return fields_; }

    static void InitializeServices(std::shared_ptr<Fields> fields);
    static engine::Task<void> FetchDataAsync(std::shared_ptr<Fields> fields);
    static void FetchComplete(std::shared_ptr<Fields> fields, engine::Task<void> fetchTask);

private:
    std::shared_ptr<Fields> fields_ = std::make_shared<Fields>();
};

// A decimal number of seconds written the same way on every device ("90", "12.5"); nothing for
// text that is not one, or for a negative or endless value.
std::optional<float> ParseSeconds(std::string_view text);
