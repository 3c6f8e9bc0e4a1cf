/*
 * Fetches the remote configuration, checks it and copies it into shared fields that start with
 * in-code defaults. InitializeServices registers a default, FetchDataAsync starts the fetch, and
 * FetchComplete activates the result, copies the values and raises the ready flag; each step is a
 * continuation of the one before. The steps are static and carry the fields as a shared_ptr, so
 * the data outlives the component if a worker is still busy when it is destroyed. Readers should
 * wait for the flag, then use the getters.
 */
#include "core/RemoteConfigManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/RemoteConfig.h"

namespace {

// Keys looked up in the service; they have to match the names used in the remote configuration.
constexpr const char* COUNTRY_RUSSIA_CHECK = "CountryCheck";
constexpr const char* SELECTION_SCREEN_LAYOUT_PARAM = "selection_screen_layout";
constexpr const char* ON_BOARDING_PARAM = "onboarding";
constexpr const char* SELECTION_SCREEN_ORDER = "selection_screen_order";
constexpr const char* INTROVIDEO_STYLE = "introvideo_style";
constexpr const char* ONBOARDING_STYLE = "onboarding_style";
constexpr const char* NEW_GAME_VALUE = "new_game_value";
constexpr const char* DUMMY = "DUMMY";
constexpr const char* INTERADTIME = "interstitial_timer";
constexpr const char* MRECPOPUP = "mrec_exithandler";

using Fields = RemoteConfigManager::Fields;
using engine::ConfigValue;
using engine::ConfigValueSource;

// A key the service has neither fetched nor a registered default for answers an empty value;
// the in-code default stays in that case.
bool HasValue(const ConfigValue& v) { return v.source != ConfigValueSource::Static; }

void CopyBool(const char* key, engine::SharedValue<bool>& field) {
    ConfigValue v = engine::RemoteConfigService::Get().GetValue(key);
    if (HasValue(v)) field = v.BooleanValue();
    engine::Log::Info(std::string(key) + ": " + (field.Get() ? "True" : "False") + (HasValue(v) ? "" : " (in-code default)"));
}

void CopyText(const char* key, engine::SharedValue<std::string>& field) {
    ConfigValue v = engine::RemoteConfigService::Get().GetValue(key);
    // An empty text that was fetched is stored as it is, unlike in CopyChoice.
    if (HasValue(v)) field = v.text;
    engine::Log::Info(std::string(key) + ": " + field.Get() + (HasValue(v) ? "" : " (in-code default)"));
}

// The exit-popup choice: an empty or blank value is no choice, and the in-code default stays
// (taken as it stands it would make back leave a game with no popup at all).
void CopyChoice(const char* key, engine::SharedValue<std::string>& field) {
    ConfigValue v = engine::RemoteConfigService::Get().GetValue(key);
    // No character other than white space is found in "" or "  ", so both count as blank.
    const bool blank = v.text.find_first_not_of(" \t\r\n") == std::string::npos;
    if (HasValue(v) && !blank) field = v.text;
    else if (HasValue(v)) engine::Log::Warning(std::string(key) + " is empty; the in-code default stays");
    engine::Log::Info(std::string(key) + ": " + field.Get() + (HasValue(v) && !blank ? "" : " (in-code default)"));
}

void CopySeconds(const char* key, engine::SharedValue<std::string>& field) {
    ConfigValue v = engine::RemoteConfigService::Get().GetValue(key);
    auto seconds = HasValue(v) ? ParseSeconds(v.text) : std::nullopt;
    // The original text is stored, not the number, so GetIntertime parses it again. A value such
    // as "12" is stored too; the floor of 30 is applied on reading, and here it just causes a
    // warning.
    if (seconds) field = v.text;
    else if (HasValue(v)) engine::Log::Warning(std::string(key) + " is not a number of seconds; the in-code default stays");
    if (seconds && *seconds < RemoteConfigManager::kMinInterstitialSeconds)
        engine::Log::Warning(std::string(key) + " is below the floor of " +
                             std::to_string(static_cast<int>(RemoteConfigManager::kMinInterstitialSeconds)) + " seconds; the floor is used");
    engine::Log::Info(std::string(key) + ": " + field.Get());
}

void CopyFetchedValues(const std::shared_ptr<Fields>& f) {
    engine::Log::Info("Remote data loaded and ready (last fetch time " +
                      engine::ConfigInfo::TimeText(engine::RemoteConfigService::Get().Info().fetchTimeMs) + ").");
    CopyBool(COUNTRY_RUSSIA_CHECK, f->icCountryRussia);
    CopyText(SELECTION_SCREEN_LAYOUT_PARAM, f->selectionScreenLayout);
    CopyBool(ON_BOARDING_PARAM, f->canShowOnboarding);
    CopyText(SELECTION_SCREEN_ORDER, f->iconOrder);
    CopyText(INTROVIDEO_STYLE, f->introVideoStyle);
    CopyText(ONBOARDING_STYLE, f->onboardingStyle);
    CopyText(NEW_GAME_VALUE, f->newGameValue);
    CopyText(DUMMY, f->dummy);
    CopySeconds(INTERADTIME, f->interstitial_timer);
    CopyChoice(MRECPOPUP, f->popup_status);
}

} // namespace

// Surrounding spaces and tabs and one leading plus are cut by hand because from_chars accepts
// neither. For example " +12.5 " becomes "12.5" and gives 12.5.
std::optional<float> ParseSeconds(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "90s" stops at the s and is refused. A lone plus leaves
    // nothing to parse, and from_chars also reads "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

void RemoteConfigManager::Awake() {
    if (auto* other = Instance(); other && other != this) {
        engine::Destroy(this);
        // The later copy leaves before the base Awake runs for it.
        return;
    }
    SingletonBehaviour::Awake();
}

float RemoteConfigManager::GetIntertime() const {
    // With "90" this gives 90, with "12" it gives 30, and text that does not parse gives 90. The
    // floor is applied last, so it holds for the default as well.
    return std::max(ParseSeconds(fields_->interstitial_timer.Get()).value_or(kDefaultInterstitialSeconds),
                    kMinInterstitialSeconds);
}

void RemoteConfigManager::InitializeServices() { InitializeServices(fields_); }
engine::Task<void> RemoteConfigManager::FetchDataAsync() { return FetchDataAsync(fields_); }
void RemoteConfigManager::FetchComplete(engine::Task<void> fetchTask) { FetchComplete(fields_, std::move(fetchTask)); }

void RemoteConfigManager::InitializeServices(std::shared_ptr<Fields> fields) {
    engine::Log::Info("Initialize remote config called");
    engine::Log::Info("Initializing remote config..");
    // Only this key gets a registered default; for the others the copy helpers keep the field's
    // own value when the service has none.
    std::map<std::string, engine::ConfigDefault> defaults{{COUNTRY_RUSSIA_CHECK, false}};
    engine::RemoteConfigService::Get().SetDefaultsAsync(std::move(defaults)).ContinueWith([fields](engine::Task<void>) {
        engine::Log::Info("Remote configuration services are ready to use.");
        engine::Log::Info("RemoteConfig configured and ready!");
        // The returned task is dropped; the end of the chain shows in the ready flag instead.
        FetchDataAsync(fields);
    });
}

engine::Task<void> RemoteConfigManager::FetchDataAsync(std::shared_ptr<Fields> fields) {
    engine::Log::Info("Fetching data...");
    return engine::RemoteConfigService::Get().FetchAsync(0).ContinueWith(
        [fields](engine::Task<void> fetchTask) { FetchComplete(fields, std::move(fetchTask)); });
}

void RemoteConfigManager::FetchComplete(std::shared_ptr<Fields> fields, engine::Task<void> fetchTask) {
    // These branches just log. What happens next depends on the service's own fetch status below,
    // not on the task.
    if (fetchTask.IsCanceled()) engine::Log::Info("Fetch canceled.");
    else if (fetchTask.IsFaulted()) engine::Log::Info("Fetch encountered an error.");
    else if (fetchTask.IsCompleted()) engine::Log::Info("Fetch completed successfully!");

    engine::ConfigInfo info = engine::RemoteConfigService::Get().Info();
    switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success:
        // The flag waits for the copy, so no reader decides on defaults the fetch has replaced.
        engine::RemoteConfigService::Get().ActivateAsync().ContinueWith([fields](engine::Task<bool>) {
            CopyFetchedValues(fields);
            fields->isServicesInitialized = true;
        });
        // Returning here skips the assignment at the end, which would raise the flag before the
        // values are copied.
        return;
    case engine::LastFetchStatus::Pending:
        engine::Log::Info("Latest Fetch call still pending.");
        break;
    case engine::LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
            engine::Log::Info("Fetch throttled until " + engine::ConfigInfo::TimeText(info.throttledEndTimeMs));
        else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
            engine::Log::Info("Fetch failed for unknown reason");
        break;
    }
    // Pending and failed fetches count as ready too: the fields keep what they held, and screens
    // polling the flag do not wait forever.
    fields->isServicesInitialized = true;
}
