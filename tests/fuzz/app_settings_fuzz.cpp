// The user's settings file over the shipped defaults: any text is merged or ignored, and every
// getter answers a value of its type (the default for what does not fit).
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/SourceDir.h"

namespace {
const std::string& ShippedDefaults() {
    static const std::string text = [] {
        std::ifstream in(TINYVALE_SOURCE_DIR "/assets/config/settings.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    engine::AppConfig::LoadFromText(ShippedDefaults(), fuzz::Text(data, size));
    for (const char* key : {"servers.remoteConfig", "ads.bannerUnitId", "app.version", "ads.house.errorMessage"})
        (void)engine::AppConfig::GetString(key, "fallback");
    (void)engine::AppConfig::GetBool("services.ads", true);
    (void)engine::AppConfig::GetInt("app.targetFrameRate", 60);
    (void)engine::AppConfig::GetDouble("ads.house.loadDelaySeconds", 0.5);
    (void)engine::AppConfig::GetStringList("ads.house.creatives");
    (void)engine::AppConfig::GetStringList("ads.house.adSources");
    // Keys of the fuzzed text itself, dotted, reach the path walk too.
    std::string_view text = fuzz::Text(data, size);
    if (size > 0 && size < 64) (void)engine::AppConfig::Get(text);
    return 0;
}
