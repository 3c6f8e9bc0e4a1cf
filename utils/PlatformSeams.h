#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the utility library needs from the platform, in one place: folders, files, stored
// settings, built-in text resources, web reads and the layer table. Each function maps onto one
// engine platform call; until those are wired in, PlatformSeams.cpp serves them itself.
namespace NUX::GameUtils::PlatformSeams {

// The app's persistent data folder and the read-only data shipped with the app.
std::string DataDir();
void SetDataDir(std::string dir);
// The shipped folder may be a URL (it then contains "://"); an empty override goes back to the default.
std::string AssetsDir();
void SetAssetsDir(std::string dir);

bool IsFile(const std::string& path);
bool IsDirectory(const std::string& path);
bool MakeDirs(const std::string& path);
// Names of the regular files directly inside dir, sorted; leftovers of cut-short writes are not listed.
std::vector<std::string> ListFiles(const std::string& dir);
bool DeleteFile(const std::string& path);
bool DeleteTree(const std::string& path);
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
// UTF-8 text; a byte-order mark decides the encoding (UTF-8, UTF-16 LE or BE) and is dropped.
std::optional<std::string> ReadText(const std::string& path);
// Replaces the file so that it holds either the old content or the new one, never a mix.
bool WriteBytesAtomic(const std::string& path, const void* data, size_t size);

// Stored settings.
int GetInt(std::string_view key, int def);
void SetInt(std::string_view key, int value);
bool SaveSettings();

// A read-only text resource built into the app, by name without extension ("Storage/MoreApps/list").
std::optional<std::string> BuiltInText(std::string_view name);

// A web GET for text; `done` runs once, on the main thread.
struct WebTextResult {
    bool ok = false;
    std::string text;
    std::string error;
};
using WebTextCallback = std::function<void(const WebTextResult&)>;
using WebGetText = std::function<void(const std::string& url, WebTextCallback done)>;
void SetWebGetText(WebGetText get);
const WebGetText& GetWebGetText();

// The project's layer table: the index of a layer name, -1 for a name it does not hold.
int NameToLayer(std::string_view layerName);
void SetLayerTable(std::function<int(std::string_view)> lookup);

} // namespace NUX::GameUtils::PlatformSeams
