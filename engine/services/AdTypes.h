#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "house";
    std::string ToString() const;
};

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
    AdapterState state = AdapterState::Ready;
    std::string description;
    int latencyMillis = 0;
};
// Adapter name -> state, as the initialisation callback reports it.
using InitializationStatus = std::map<std::string, AdapterStatus>;

struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
    std::string maxAdContentRating = "G"; // G, PG, T, MA
};

// Revenue of one impression, in millionths of the currency unit.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct AdapterResponseInfo {
    std::string adSourceName;
    std::string adSourceInstanceName;
    std::string adSourceId;
    std::string adapterClassName;
    int64_t latencyMillis = 0;
};

struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    std::vector<AdapterResponseInfo> adapterResponses;
    std::string ToString() const;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdPositionName(AdPosition position);

// Ad sizes in points (density-independent pixels).
struct AdSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    static AdSize Leaderboard() { return {728, 90}; }
    // Full-width anchored banner; taller on wide (tablet) screens.
    static AdSize AnchoredAdaptive(int widthPoints) { return {widthPoints, widthPoints >= 728 ? 90 : 50, true}; }
    bool operator==(const AdSize&) const = default;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

// How one house-ad load goes: fill or fail, after how long, and what an impression pays.
// Defaults come from the "ads.house" settings; tests queue their own.
struct HouseAdScript {
    bool fill = true;
    AdError error{3, "No fill."};
    float delaySeconds = 0.5f;
    int64_t paidMicros = 1500;
    std::string currency = "USD";
    std::vector<std::string> adSources{"House Ads"};
    bool showFails = false; // full-screen ads: the show fails instead of opening
    static HouseAdScript FromSettings();
    static HouseAdScript Fill(float delay = 0) {
        HouseAdScript s;
        s.delaySeconds = delay;
        return s;
    }
    static HouseAdScript Fail(AdError error, float delay = 0) {
        HouseAdScript s;
        s.fill = false;
        s.error = std::move(error);
        s.delaySeconds = delay;
        return s;
    }
};

// Picks the house creatives ("ads.house.creatives") in turn, for the UI to draw.
class CreativeRotation {
public:
    CreativeRotation();
    std::string Next();

private:
    std::vector<std::string> names_;
    size_t next_ = 0;
};

} // namespace engine
