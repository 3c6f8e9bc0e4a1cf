/*
 * Keeps a local copy of the promotion's description and video, and publishes it when both are
 * usable. CheckAndDownloadFiles asks the server for the description, compares it with the cached
 * one, downloads the video when needed and sets IsReady from what is on disk. The local data
 * handed to the panel is filled last, from the cached description. Awake must run first, since it
 * sets the path of the cache file.
 */
#include "shell/QuenbyPromo/QuenbyPromoVideoHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "shell/MoreApps/MoreAppData.h"
#include "shell/MoreApps/WebFetch.h"
#include "utils/GameUtils/StorageManager.h"

namespace {
namespace MA = KidsAppPlugin::Modules::MoreApps;
using NUX::GameUtils::StorageManager;

void Say(const std::string& msg) { engine::Log::Info("Promotion: " + msg); }
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
} // namespace

std::string QuenbyPromoVideoHandler::JSON_LINK() { return engine::AppConfig::GetString("servers.promotion", ""); }

std::string QuenbyPromoVideoHandler::GetFileName(const std::string& link) { return MA::LastLinkPart(link); }

// Builds the local path from the link's last part, so a video's cache file is found by name alone.
// Nothing is returned when the name is refused, and callers then treat the video as absent.
std::optional<std::string> QuenbyPromoVideoHandler::GetFolderPath(const std::string& link) {
    auto name = MA::SafeBaseName(GetFileName(link));
    if (!name) {
        engine::Log::Warning("Promotion: refused the file name of \"" + link + "\"");
        return std::nullopt;
    }
    return std::string(LOCAL_PATH) + *name;
}

void QuenbyPromoVideoHandler::Awake() {
    SingletonBehaviour::Awake();
    auto name = MA::SafeBaseName(GetFileName(JSON_LINK()));
    // The description is cached under the file name in the server link; a link without a usable
    // name falls back to the default one.
    _jsonLocalPath = std::string(LOCAL_PATH) + (name ? *name : kDefaultJsonName);
}

// Answers yes or no and logs the reason; the caller parses the text again to get the values.
bool QuenbyPromoVideoHandler::TryParseJson(const std::string& jsonData) const {
    std::string error;
    if (ParseMorviPromoServerData(jsonData, &error)) return true;
    engine::Log::Warning("Promotion: Exception caught: " + error);
    return false;
}

// Empty when the file is missing, unreadable or fails the same checks as a server answer, so a
// damaged cache counts as no cache.
std::optional<MorviPromoServerData> QuenbyPromoVideoHandler::CachedDescription() const {
    if (!StorageManager::IsFileExist(_jsonLocalPath)) return std::nullopt;
    auto text = StorageManager::ReadNow(_jsonLocalPath, std::nullopt);
    return text ? ParseMorviPromoServerData(*text) : std::nullopt;
}

// Needs both the description and the video it names; either one alone is not enough to show the
// promotion.
bool QuenbyPromoVideoHandler::CheckLocalFiles() const {
    auto cached = CachedDescription();
    if (!cached) return false;
    auto video = GetFolderPath(cached->thumbnailVideoLink);
    return video && StorageManager::IsFileExist(*video);
}

void QuenbyPromoVideoHandler::SetMorviPromoLocalData(const MorviPromoServerData& data) {
    MorviPromoLocalData local;
    // If the path cannot be resolved, the link stays empty while the store details are still
    // filled in.
    if (auto video = GetFolderPath(data.thumbnailVideoLink))
        if (auto full = StorageManager::GetFullPath(*video)) local.ThumbnailVideoLink = *full;
    local.AppLink = data.appLink;
    local.CampaignParameter = data.campaignParameter;
    local.AppleAppId = data.appleAppId;
    _morviPromoLocalData = local;
    Say("PATH = " + local.ThumbnailVideoLink);
}

// Takes the link by value, because the coroutine outlives the call expression and needs its own
// copy across the wait. It returns no result, so callers look at the disk afterwards.
engine::Routine QuenbyPromoVideoHandler::DownloadVideo(std::string videoLink) {
    auto target = GetFolderPath(videoLink);
    if (!target) co_return;
    const double timeout = engine::AppConfig::GetDouble("promotion.videoTimeoutSeconds", kDefaultVideoTimeoutSeconds);
    auto fetch = MA::WebFetch::Start(videoLink, timeout, MA::WebFetch::Kind::Text, 64u << 20);
    engine::WaitUntil fetchAnswered = fetch->Answered();
    co_await fetchAnswered;
    if (!fetch->ok()) {
        Say("Network issue (" + fetch->Failure() + ")");
        co_return;
    }
    // Reached only after a successful fetch, so a network error leaves an earlier file untouched.
    StorageManager::Write(*target, fetch->response->body);
}

engine::Routine QuenbyPromoVideoHandler::CheckAndDownloadFiles() {
    checkFinished_ = false;
    std::optional<MorviPromoServerData> server;
    const std::string link = JSON_LINK();
    // Tells a request that failed or was never sent from one that answered with unusable text.
    // Both leave server empty, but only the first sets IsReady straight from the local files.
    bool requestFailed = true;
    if (link.empty()) {
        Say("no promotion server is set");
    } else {
        const double timeout = engine::AppConfig::GetDouble("promotion.descriptionTimeoutSeconds", kDefaultDescriptionTimeoutSeconds);
        auto fetch = MA::WebFetch::Start(link, timeout);
        engine::WaitUntil fetchAnswered = fetch->Answered();
        co_await fetchAnswered;
        if (fetch->ok()) {
            requestFailed = false;
            if (TryParseJson(fetch->response->text())) server = ParseMorviPromoServerData(fetch->response->text());
        } else {
            Say("Network issue (" + fetch->Failure() + ")");
        }
    }
    Say("Video latest version");
    const bool local = CheckLocalFiles();
    Say(std::string("localFilesStatus ") + TrueFalse(local));
    if (requestFailed) IsReady = local;

    if (local) {
        auto cached = CachedDescription();
        // No usable description from the server, but a complete local copy: that copy is shown as
        // it is.
        if (!server) {
            IsReady = true;
            Say(std::string("IsReady5 = ") + TrueFalse(IsReady));
        } else if (cached) {
            // Downloads only for a higher server version: cached 1.2 against server 1.2 or 1.1
            // keeps the local video, while 1.3 fetches again.
            if (!(cached->thumbnailVideoVersion < server->thumbnailVideoVersion)) {
                IsReady = CheckLocalFiles();
            } else {
                engine::Routine video = DownloadVideo(server->thumbnailVideoLink);
                co_await video;
                StorageManager::Write(_jsonLocalPath, ToJson(*server));
                IsReady = CheckLocalFiles();
            }
            Say(std::string("IsReady4 = ") + TrueFalse(IsReady));
        }
    } else if (server) {
        // Nothing complete is stored yet, so no version is compared. The description is written
        // first, as the check after the download reads it to learn which video file to look for.
        StorageManager::Write(_jsonLocalPath, ToJson(*server));
        engine::Routine video = DownloadVideo(server->thumbnailVideoLink);
        co_await video;
        IsReady = CheckLocalFiles();
    } else {
        IsReady = false;
    }
    // Read back from the cache instead of the server answer, so offline and online runs fill the
    // panel's data the same way.
    if (IsReady && CheckLocalFiles())
        if (auto cached = CachedDescription()) SetMorviPromoLocalData(*cached);
    // Set on every path through the routine, whether or not a promotion is ready, so it marks the
    // end of the check and not its success.
    checkFinished_ = true;
}
