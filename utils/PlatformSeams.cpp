/*
 * Forwards file, settings, path and web calls to the engine, and lets callers replace the assets
 * folder, the web reader and the layer lookup. The replacements sit in file-level globals that are
 * consulted on each call, so a change affects later calls at once. An empty replacement brings the
 * default back.
 */
#include "utils/PlatformSeams.h"

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequest.h"

namespace NUX::GameUtils::PlatformSeams {
namespace {
std::string g_assetsDir;
WebGetText g_webGet;
std::function<int(std::string_view)> g_layers;

// Reads go to the web stack unless a caller (a test) installed its own reader.
void DefaultWebGet(const std::string& url, WebTextCallback done) {
    // The callback is moved into the lambda so that it lives as long as the request's handler. It
    // also runs when the response is not ok, so receivers must check that flag.
    engine::WebOptions options;
    options.timeoutSeconds = 15;
    engine::WebRequest::Get(url, options, [done = std::move(done)](const engine::WebResponse& r) {
        done(WebTextResult{r.ok, r.text(), r.error});
    });
}
} // namespace

std::string DataDir() { return engine::Paths::DataDir(); }
void SetDataDir(std::string dir) { engine::Paths::SetDataDir(std::move(dir)); }

std::string AssetsDir() { return g_assetsDir.empty() ? engine::Paths::AssetsDir() : g_assetsDir; }
void SetAssetsDir(std::string dir) { g_assetsDir = std::move(dir); }

bool IsFile(const std::string& path) { return engine::Files::IsFile(path); }
bool IsDirectory(const std::string& path) { return engine::Files::IsDirectory(path); }
bool MakeDirs(const std::string& path) { return engine::Files::MakeDirs(path); }
std::vector<std::string> ListFiles(const std::string& dir) { return engine::Files::ListFiles(dir); }
bool DeleteFile(const std::string& path) { return engine::Files::Delete(path); }
bool DeleteTree(const std::string& path) { return engine::Files::DeleteTree(path); }
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) { return engine::Files::ReadBytes(path); }
std::optional<std::string> ReadText(const std::string& path) { return engine::Files::ReadText(path); }
bool WriteBytesAtomic(const std::string& path, const void* data, size_t size) {
    return engine::Files::WriteBytesAtomic(path, data, size);
}

int GetInt(std::string_view key, int def) { return engine::Settings::GetInt(key, def); }
void SetInt(std::string_view key, int value) { engine::Settings::SetInt(key, value); }
bool SaveSettings() { return engine::Settings::Save(); }

std::optional<std::string> BuiltInText(std::string_view name) {
    // A URL cannot be probed with the file checks below, so such a folder gives no built-in text.
    if (AssetsDir().find("://") != std::string::npos) return std::nullopt;
    // The order matters: for "list", Resources/list.txt is tried before Resources/list.json. The
    // first file that exists decides the result, even if reading it fails.
    for (const char* ext : {".txt", ".json"}) {
        std::string path = AssetsDir() + "/Resources/" + std::string(name) + ext;
        if (IsFile(path)) return ReadText(path);
    }
    return std::nullopt;
}

void SetWebGetText(WebGetText get) { g_webGet = std::move(get); }
// The reference may point at the replaceable global, so a later SetWebGetText changes what it
// refers to. Fetch it again for each use rather than keeping it.
const WebGetText& GetWebGetText() {
    static const WebGetText fallback = DefaultWebGet;
    return g_webGet ? g_webGet : fallback;
}

// An installed lookup answers for every name, "Default" included; the built-in answer of 0 applies
// only without one.
int NameToLayer(std::string_view layerName) {
    if (g_layers) return g_layers(layerName);
    return layerName == "Default" ? 0 : -1;
}
void SetLayerTable(std::function<int(std::string_view)> lookup) { g_layers = std::move(lookup); }

} // namespace NUX::GameUtils::PlatformSeams
