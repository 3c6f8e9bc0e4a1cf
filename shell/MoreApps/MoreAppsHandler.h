#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "shell/MoreApps/MoreApp.h"
#include "shell/MoreApps/MoreAppData.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Sprite;
}

namespace KidsAppPlugin::Modules::MoreApps {

// Keeps the promoted-app list of the home strip: the list and its icons come from the content
// server and are cached under Storage/MoreApps/ until the server's version text changes. The
// server's address is the setting "servers.appList" (empty: no requests, the cache alone serves).
class MoreAppsHandler : public NUX::GameUtils::SingletonBehaviour<MoreAppsHandler> {
public:
    static constexpr const char* VersionLink = "/versionInfo/tinyvale_Android.txt";
    static constexpr const char* JsonLink = "/Json/tinyvale_Android.json";
    static constexpr const char* LocalPath = "MoreApps/";
    static constexpr const char* MoreAppVersionPref = "MoreAppsVersion";
    static constexpr int Dimension = 256;
    // Settings: the version request's time-out, and that of the list and each icon.
    static constexpr double kDefaultVersionTimeoutSeconds = 5;
    static constexpr double kDefaultDownloadTimeoutSeconds = 20;
    // What the server may cost. The strip is a short column a child scrolls: the first kMaxApps
    // usable entries are taken, the rest left out with a log line. An icon is shown at Dimension
    // pixels: a picture wider or taller than kMaxIconSide is refused from its header, undecoded.
    static constexpr size_t kMaxApps = 24;
    static constexpr int kMaxIconSide = 2048;
    static constexpr size_t kMaxIconBytes = 4u << 20;
    static constexpr size_t kMaxListBytes = 1u << 20;
    // The version text is stored in the settings as it came; a longer answer is a failed request.
    static constexpr size_t kMaxVersionBytes = 256;
    // The list and every icon together; a download that would pass it stops.
    static constexpr size_t kMaxCacheBytes = 16u << 20;

    // The handler lives on its own object that survives scene changes, so the list is checked once
    // per run. Made on first call; later calls answer the existing one.
    static MoreAppsHandler* EnsureCreated();

    void Start() override;

    const std::vector<MoreApp>& GetMoreApps() const { return _moreApps; }
    // The cached icon of that name as a sprite, or null (a missing file is logged by the storage).
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& spriteName);
    static std::string GetFileName(const std::string& link) { return LastLinkPart(link); }
    static std::string GetCurrentVersion();
    // Deletes the files of the list's cache folder, and nothing else of the storage.
    static void EraseCache();

    // The check has ended (cache used, download finished or stopped).
    bool checkFinished() const { return checkFinished_; }
    const std::string& latestVersion() const { return _latestVersion; }

private:
    engine::Routine CheckMoreAppsVersion();
    engine::Routine DownloadFiles();
    bool CheckLocalFiles() const;
    bool TryParseMoreAppsJson(const std::string& jsonData) const;
    void GenerateMoreApps();
    void TryInstantiate(const MoreApp& app);
    // The list's cache as far as it can be read, or nothing.
    std::optional<MoreAppData> CachedList() const;
    void UseCacheIfComplete(const char* why);

    std::vector<MoreApp> _moreApps;
    std::string _latestVersion;
    std::string _jsonLocalPath;
    bool checkFinished_ = false;
};

// The entries whose icon can be cached: a web address and a safe file name that is neither the
// cached list's own nor that of a temporary file, at most kMaxApps of them. Refused ones are left out, with a log line
// when asked.
struct UsableEntry {
    const MoreAppEntry* entry;
    std::string iconName;
};
std::vector<UsableEntry> UsableEntries(const MoreAppData& data, bool logRefusals);

} // namespace KidsAppPlugin::Modules::MoreApps
