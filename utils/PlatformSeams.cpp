#include "utils/PlatformSeams.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "engine/core/Log.h"

namespace NUX::GameUtils::PlatformSeams {

namespace fs = std::filesystem;

namespace {
std::string g_dataDir;
std::string g_assetsDir;
WebGetText g_webGet;
std::function<int(std::string_view)> g_layers;
std::map<std::string, int, std::less<>> g_ints;
const std::string kTempPrefix = ".storage-tmp-";

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    auto unit = [&](size_t i) {
        auto a = uint8_t(bytes[i]), b = uint8_t(bytes[i + 1]);
        return uint32_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            uint32_t lo = unit(i + 2);
            if (lo >= 0xDC00 && lo < 0xE000) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
    }
    if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

std::string DecodeText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
    return std::string(bytes);
}
} // namespace

std::string DataDir() {
    if (!g_dataDir.empty()) return g_dataDir;
    std::string base = Env("XDG_DATA_HOME");
    if (base.empty()) base = Env("HOME") + "/.local/share";
    return base + "/tinyvale";
}
void SetDataDir(std::string dir) { g_dataDir = std::move(dir); }

std::string AssetsDir() {
    if (!g_assetsDir.empty()) return g_assetsDir;
    std::string env = Env("TINYVALE_ASSETS");
    return env.empty() ? std::string(TINYVALE_SOURCE_DIR) + "/assets" : env;
}
void SetAssetsDir(std::string dir) { g_assetsDir = std::move(dir); }

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}
bool MakeDirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::vector<std::string> ListFiles(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && !name.starts_with(kTempPrefix)) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool DeleteFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec;
}
bool DeleteTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec;
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadText(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return DecodeText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool WriteBytesAtomic(const std::string& path, const void* data, size_t size) {
    static std::atomic<unsigned> counter{0};
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temp = target.parent_path() / (kTempPrefix + target.filename().string() + "-" + std::to_string(getpid()) + "-" +
                                            std::to_string(counter++));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) p += n, left -= size_t(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) fs::remove(temp, ec);
    return ok;
}

int GetInt(std::string_view key, int def) {
    auto it = g_ints.find(key);
    return it != g_ints.end() ? it->second : def;
}
void SetInt(std::string_view key, int value) { g_ints.insert_or_assign(std::string(key), value); }
bool SaveSettings() { return true; }

std::optional<std::string> BuiltInText(std::string_view name) {
    if (AssetsDir().find("://") != std::string::npos) return std::nullopt;
    for (const char* ext : {".txt", ".json"}) {
        std::string path = AssetsDir() + "/Resources/" + std::string(name) + ext;
        if (IsFile(path)) return ReadText(path);
    }
    return std::nullopt;
}

void SetWebGetText(WebGetText get) { g_webGet = std::move(get); }
const WebGetText& GetWebGetText() { return g_webGet; }

int NameToLayer(std::string_view layerName) {
    if (g_layers) return g_layers(layerName);
    return layerName == "Default" ? 0 : -1;
}
void SetLayerTable(std::function<int(std::string_view)> lookup) { g_layers = std::move(lookup); }

} // namespace NUX::GameUtils::PlatformSeams
