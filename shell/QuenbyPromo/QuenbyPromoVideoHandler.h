#pragma once
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "shell/QuenbyPromo/MorviPromoServerData.h"
#include "utils/GameUtils/SingletonBehaviour.h"

// The flagship promotion's description and thumbnail video, cached under Storage/MorviPromoVideo/
// until the server announces a newer video version. The description's address is the setting
// "servers.promotion" (empty: nothing is requested, the cache alone serves). Nothing in the app
// starts the check yet; CheckAndDownloadFiles is ready for the screen that will show the panel.
class QuenbyPromoVideoHandler : public NUX::GameUtils::SingletonBehaviour<QuenbyPromoVideoHandler> {
public:
    static constexpr const char* LOCAL_PATH = "MorviPromoVideo/";
    static constexpr const char* kDefaultJsonName = "MorviPromoData.json";
    static constexpr double kDefaultDescriptionTimeoutSeconds = 5;
    static constexpr double kDefaultVideoTimeoutSeconds = 60;

    bool IsReady = false;

    void Awake() override;

    static std::string JSON_LINK();
    const std::optional<MorviPromoLocalData>& GetMorviPromoData() const { return _morviPromoLocalData; }
    const std::string& jsonLocalPath() const { return _jsonLocalPath; }
    bool checkFinished() const { return checkFinished_; }

    engine::Routine CheckAndDownloadFiles();
    engine::Routine DownloadVideo(std::string videoLink);
    bool CheckLocalFiles() const;
    bool TryParseJson(const std::string& jsonData) const;
    void SetMorviPromoLocalData(const MorviPromoServerData& data);
    // "MorviPromoVideo/" + the link's file name, or nothing (logged) when the name is refused.
    static std::optional<std::string> GetFolderPath(const std::string& link);
    static std::string GetFileName(const std::string& link);

private:
    std::optional<MorviPromoServerData> CachedDescription() const;

    std::string _jsonLocalPath;
    std::optional<MorviPromoLocalData> _morviPromoLocalData;
    bool checkFinished_ = false;
};
