/*
 * Checks the server's version text once at start and serves the promoted apps from the cache or
 * downloads them anew. A matching version with all files present uses the cache; otherwise the
 * list is fetched, then the icons one by one, each joining the strip as soon as it is stored. The
 * version is saved only after a complete download, so an interrupted one is tried again on the
 * next run. UsableEntries decides which apps count, and every step uses it, so checking,
 * downloading and showing agree.
 */
#include "shell/MoreApps/MoreAppsHandler.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/TextureScaler.h"
#include "engine/assets/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "shell/MoreApps/MoreAppsScrollHandler.h"
#include "shell/MoreApps/WebFetch.h"
#include "utils/GameUtils/StorageManager.h"
#include "utils/PlatformSeams.h"

namespace KidsAppPlugin::Modules::MoreApps {

namespace {
using DevLog = KidsAppPlugin::Modules::Misc::Log;
using NUX::GameUtils::StorageManager;

void Warn(const std::string& msg) { engine::Log::Warning("More apps: " + msg); }

// Trailing slashes are dropped because the link constants begin with one. An empty result means
// that no request is made.
std::string ServerUrl() {
    std::string url = engine::AppConfig::GetString("servers.appList", "");
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
double VersionTimeout() {
    return engine::AppConfig::GetDouble("moreApps.versionTimeoutSeconds", MoreAppsHandler::kDefaultVersionTimeoutSeconds);
}
double DownloadTimeout() {
    return engine::AppConfig::GetDouble("moreApps.downloadTimeoutSeconds", MoreAppsHandler::kDefaultDownloadTimeoutSeconds);
}
std::string IconPath(const std::string& iconName) { return std::string(MoreAppsHandler::LocalPath) + iconName; }

// Icons show as rounded tiles whatever corners the server's picture has; anti-aliased edge.
void RoundCorners(engine::Image& image, float radiusFraction) {
    // A 256-pixel icon with a fraction of 0.22 gets a radius of 56.32. The fraction must not pass
    // 0.5, or the clamp bounds below would cross.
    const float r = radiusFraction * std::min(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // The nearest point of the rectangle inset by r. Along the straight sides the distance
            // to it stays within r, so only the corners are cut.
            const float cx = std::clamp(px, r, image.width - r), cy = std::clamp(py, r, image.height - r);
            const float outside = std::hypot(px - cx, py - cy) - r;
            if (outside <= -0.5f) continue;
            // Turns the distance from the arc into coverage: half a pixel inside keeps all, on the
            // arc keeps half, half a pixel outside keeps nothing.
            const float keep = std::clamp(0.5f - outside, 0.f, 1.f);
            uint8_t* p = image.At(x, y);
            // Multiplies the alpha instead of setting it, so transparency already in the picture
            // survives.
            p[3] = static_cast<uint8_t>(std::lround(p[3] * keep));
        }
}
} // namespace

// The results point into data.moreApps, so data must outlive them and its vector must not change
// meanwhile; do not pass a temporary.
std::vector<UsableEntry> UsableEntries(const MoreAppData& data, bool logRefusals) {
    std::vector<UsableEntry> out;
    const std::string listName = MoreAppsHandler::GetFileName(MoreAppsHandler::JsonLink);
    size_t usable = 0;
    for (const auto& e : data.moreApps) {
        auto name = SafeBaseName(LastLinkPart(e.imageLink));
        // The list's own name would overwrite it; a temporary file's name would be swept at start.
        bool cacheOwn = name && (*name == listName || (name->front() == '.' && name->find(".tmp-") != std::string::npos));
        if (!name || cacheOwn) {
            if (logRefusals) Warn("refused the icon name of \"" + e.imageLink + "\"; the app is left out");
            continue;
        }
        if (!IsWebAddress(e.imageLink)) {
            if (logRefusals) Warn("the icon address \"" + e.imageLink + "\" is not a web address; the app is left out");
            continue;
        }
        // Counting goes on past the limit so that the log line can give the full number: with 30
        // usable entries, 24 are kept and 30 is reported.
        if (++usable <= MoreAppsHandler::kMaxApps) out.push_back({&e, *name});
    }
    if (logRefusals && usable > MoreAppsHandler::kMaxApps)
        Warn("the list has " + std::to_string(usable) + " apps; the first " + std::to_string(MoreAppsHandler::kMaxApps) +
             " are taken");
    return out;
}

MoreAppsHandler* MoreAppsHandler::EnsureCreated() {
    if (auto* existing = Instance()) return existing;
    auto* go = engine::GameObject::Create("MoreAppsHandler");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<MoreAppsHandler>();
}

void MoreAppsHandler::Start() {
    // Set before the routine starts, as all reading and writing of the cached list goes through
    // this path.
    _jsonLocalPath = std::string(LocalPath) + GetFileName(JsonLink);
    StartCoroutine(CheckMoreAppsVersion());
}

std::string MoreAppsHandler::GetCurrentVersion() { return engine::Settings::GetString(MoreAppVersionPref, ""); }

// Listing takes the full folder path, while deletion takes a path relative to the storage. The
// saved version stays, so a matching version alone does not prove that the files exist.
void MoreAppsHandler::EraseCache() {
    const std::string folder = StorageManager::ExternalLocation() + LocalPath;
    for (const auto& name : NUX::GameUtils::PlatformSeams::ListFiles(folder)) StorageManager::Delete(std::string(LocalPath) + name);
}

// The name is checked again here because callers may pass any string; only a plain base name is
// joined to the cache folder.
std::shared_ptr<engine::Sprite> MoreAppsHandler::LoadSprite(const std::string& spriteName) {
    auto name = SafeBaseName(spriteName);
    if (!name) {
        Warn("refused to load the icon \"" + spriteName + "\"");
        return nullptr;
    }
    auto path = StorageManager::GetFullPath(IconPath(*name));
    if (!path) return nullptr;
    auto bytes = engine::Files::ReadBytes(*path);
    engine::Image picture;
    std::string error;
    // The size limit holds for cached files too. The decoder runs only when the bytes were read,
    // hence the separate "unreadable" reason.
    if (!bytes || !engine::DecodePng(*bytes, picture, &error, kMaxIconSide)) {
        Warn("the cached icon " + *path + " does not load (" + (bytes ? error : std::string("unreadable")) + ")");
        return nullptr;
    }
    // Rounding happens at load, so the cached file keeps its full corners. It must come before the
    // picture is moved into the texture.
    RoundCorners(picture, 0.22f);
    auto texture = engine::Texture2D::FromImage(std::move(picture), *name);
    auto sprite = engine::Sprite::FromTexture(texture);
    sprite->name = *name;
    return sprite;
}

// An absent, unreadable or unparsable list all give nullopt, so callers need only one test.
std::optional<MoreAppData> MoreAppsHandler::CachedList() const {
    if (!StorageManager::IsFileExist(_jsonLocalPath)) return std::nullopt;
    auto text = StorageManager::ReadNow(_jsonLocalPath, std::nullopt);
    if (!text) return std::nullopt;
    return ParseMoreAppData(*text);
}

// Complete means a readable list plus a file for each usable entry. Refused entries and those past
// the limit are not asked for, as they are never downloaded. Only existence is tested, not whether
// an icon decodes.
bool MoreAppsHandler::CheckLocalFiles() const {
    auto list = CachedList();
    if (!list) return false;
    for (const auto& usable : UsableEntries(*list, false))
        if (!StorageManager::IsFileExist(IconPath(usable.iconName))) return false;
    return true;
}

// Checks and logs only; DownloadFiles parses the same text again when it needs the entries.
bool MoreAppsHandler::TryParseMoreAppsJson(const std::string& jsonData) const {
    std::string error;
    auto list = ParseMoreAppData(jsonData, &error);
    if (!list) {
        Warn("the app list is not valid: " + error);
        return false;
    }
    DevLog::Print("More apps in the list: " + std::to_string(list->moreApps.size()));
    return true;
}

// Replaces the whole vector, so apps already added during a download do not appear twice. Without
// a readable list it ends up empty.
void MoreAppsHandler::GenerateMoreApps() {
    std::vector<MoreApp> apps;
    if (auto list = CachedList())
        for (const auto& usable : UsableEntries(*list, false)) apps.emplace_back(usable.iconName, usable.entry->storeLink);
    _moreApps = std::move(apps);
}

// With an incomplete cache the apps stay as they were; nothing is shown from half a cache.
void MoreAppsHandler::UseCacheIfComplete(const char* why) {
    if (CheckLocalFiles()) {
        DevLog::Print(std::string(why) + "; the cached app list is used");
        GenerateMoreApps();
    }
}

void MoreAppsHandler::TryInstantiate(const MoreApp& app) {
    // A strip that is still filling picks the app up from the list itself.
    auto* strip = MoreAppsScrollHandler::Instance();
    if (strip && strip->IsMoreAppsReady) strip->InstantiateMoreApp(app);
}

// Each way out sets checkFinished_, whether the cache was used or not, so anyone waiting for the
// check is released. A new return path must do the same.
engine::Routine MoreAppsHandler::CheckMoreAppsVersion() {
    const std::string server = ServerUrl();
    if (server.empty()) {
        UseCacheIfComplete("No content server is set");
        checkFinished_ = true;
        co_return;
    }
    auto version = WebFetch::Start(server + VersionLink, VersionTimeout(), WebFetch::Kind::Text, kMaxVersionBytes);
    engine::WaitUntil versionAnswered = version->Answered();
    co_await versionAnswered;
    if (!version->ok()) {
        Warn("the version request failed (" + version->Failure() + ")");
        UseCacheIfComplete("No version from the server");
        checkFinished_ = true;
        co_return;
    }
    // Stored and compared exactly as received, with no trimming; DownloadFiles later saves this
    // same text.
    _latestVersion = version->response->text();
    DevLog::Print("Latest version: " + _latestVersion);
    if (_latestVersion == GetCurrentVersion()) {
        if (CheckLocalFiles()) {
            GenerateMoreApps();
            checkFinished_ = true;
            co_return;
        }
        // The version matches but files are missing, so the download starts from an empty folder.
        // When the version differs the old files stay, which gives a failed list request something
        // to fall back on.
        EraseCache();
    }
    // Named, not a temporary of the co_await (see WebFetch).
    engine::Routine download = DownloadFiles();
    co_await download;
    checkFinished_ = true;
}

// Relies on _latestVersion having been set by CheckMoreAppsVersion. Any early return leaves the
// saved version unchanged.
engine::Routine MoreAppsHandler::DownloadFiles() {
    auto list = WebFetch::Start(ServerUrl() + JsonLink, DownloadTimeout(), WebFetch::Kind::Text, kMaxListBytes);
    engine::WaitUntil listAnswered = list->Answered();
    co_await listAnswered;
    if (!list->ok()) {
        Warn("the app list request failed (" + list->Failure() + ")");
        UseCacheIfComplete("No app list from the server");
        co_return;
    }
    const std::string text = list->response->text();
    if (!TryParseMoreAppsJson(text)) {
        UseCacheIfComplete("The server's app list is not valid");
        co_return;
    }
    // The list goes to disk before its icons, because the completeness check at the end reads it
    // from there.
    if (!StorageManager::Write(_jsonLocalPath, text)) co_return;
    // The same text has just passed the check, so the result holds a value. It needs a named
    // variable, as the entries in the loop point into it across the waits.
    const MoreAppData data = *ParseMoreAppData(text);
    // The running total starts with the list's own bytes, since the limit covers the list and
    // icons together.
    size_t cached = text.size();
    for (const auto& usable : UsableEntries(data, true)) {
        auto icon = WebFetch::Start(usable.entry->imageLink, DownloadTimeout(), WebFetch::Kind::Picture, kMaxIconBytes,
                                    kMaxIconSide);
        engine::WaitUntil iconAnswered = icon->Answered();
        co_await iconAnswered;
        if (!icon->ok()) {
            Warn("the icon " + usable.entry->imageLink + " did not arrive (" + icon->Failure() + "); the download stops");
            co_return;
        }
        // The result is always 256 by 256, so a picture that is not square is stretched.
        engine::Image scaled =
            SpriteColoring::TextureScaler::Resample(icon->response->picture, Dimension, Dimension, engine::FilterMode::Bilinear);
        icon.reset();
        std::vector<uint8_t> png;
        if (!engine::EncodePng(scaled, png)) {
            Warn("the icon " + usable.iconName + " could not be encoded; the download stops");
            co_return;
        }
        // Tested before writing, so the icon that would pass the limit is not stored. Files left
        // from an earlier list are not counted.
        if (cached + png.size() > kMaxCacheBytes) {
            Warn("the cache would pass " + std::to_string(kMaxCacheBytes) + " bytes at the icon " + usable.iconName +
                 "; the download stops");
            co_return;
        }
        cached += png.size();
        if (!StorageManager::Write(IconPath(usable.iconName), png)) {
            Warn("the icon " + usable.iconName + " could not be cached; the download stops");
            co_return;
        }
        MoreApp app(usable.iconName, usable.entry->storeLink);
        // Added only once the file is written, so that LoadSprite can find it when the strip shows
        // the app.
        _moreApps.push_back(app);
        TryInstantiate(app);
    }
    // Storing the version is what marks the cache as current, so it waits until each file is
    // confirmed. Saving it earlier would make a later run take an unfinished download for the
    // current one.
    if (CheckLocalFiles()) {
        engine::Settings::SetString(MoreAppVersionPref, _latestVersion);
        engine::Settings::Save();
        GenerateMoreApps();
    }
}

} // namespace KidsAppPlugin::Modules::MoreApps
