/*
 * Works out the folders and paths the program uses on Linux, asking environment variables first
 * and then falling back to the home folder, the executable's location or a path compiled in.
 * Lookups are computed afresh on each call; the one piece of shared state is the data folder
 * override, guarded by a mutex. DataDir, the assets search and the pictures fallback build on
 * Join, and JoinInside puts a check of the name in front of it.
 */
#include "engine/platform/Paths.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include "engine/platform/SourceDir.h"

namespace engine::Paths {
namespace {

constexpr const char* kAppFolder = "tinyvale";

std::mutex g_mutex;
std::string g_dataDirOverride;

// An unset variable and one set to nothing both come back as an empty string, so callers need a
// single test before they fall back.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// XDG says relative values are invalid and must be ignored.
std::string XdgDir(const char* variable, const char* fallbackUnderHome) {
    std::string value = Env(variable);
    if (!value.empty() && value.front() == '/') return value;
    return Join(HomeDir(), fallbackUnderHome);
}

std::string ExecutableDir() {
    char buffer[PATH_MAX];
    // readlink writes no terminating NUL, so the view below is built from the returned length. A
    // failure gives an empty folder, which makes AssetsDir skip its search beside the executable.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    return DirName(std::string_view(buffer, static_cast<size_t>(n)));
}

// One XDG_PICTURES_DIR="..." line of user-dirs.dirs; values are "$HOME/..." or absolute.
std::optional<std::string> ParsePicturesLine(std::string_view line) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::nullopt;
    line.remove_prefix(start);
    if (line.substr(0, kKey.size()) != kKey) return std::nullopt;
    line.remove_prefix(kKey.size());
    if (line.size() < 2 || line.front() != '"') return std::nullopt;
    size_t close = line.find('"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view value = line.substr(1, close - 1);
    constexpr std::string_view kHome = "$HOME";
    std::string result;
    // With HOME=/home/me, "$HOME/Pics/" becomes "/home/me/Pics/" and loses its last slash below. A
    // value that is neither this nor absolute is turned down, and PicturesDir goes on to the next
    // line.
    if (value.substr(0, kHome.size()) == kHome) result = HomeDir() + std::string(value.substr(kHome.size()));
    else if (!value.empty() && value.front() == '/') result = std::string(value);
    else return std::nullopt;
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    // A pictures folder equal to home means "not set up" for the XDG tools.
    if (result == HomeDir()) return std::nullopt;
    return result;
}

} // namespace

std::string HomeDir() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string DataDir() {
    std::string dir;
    {
        // The override is copied under the lock and the lock dropped before any folder is made, so
        // SetDataDir never waits for the file system.
        std::lock_guard lock(g_mutex);
        dir = g_dataDirOverride;
    }
    if (dir.empty()) dir = Join(XdgDir("XDG_DATA_HOME", ".local/share"), kAppFolder);
    Files::MakeDirs(dir);
    return dir;
}

void SetDataDir(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::lock_guard lock(g_mutex);
    g_dataDirOverride = std::move(dir);
}

std::string AssetsDir() {
    std::string fromEnv = Env("TINYVALE_ASSETS");
    if (!fromEnv.empty()) return fromEnv;
    std::string exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        // For /opt/tv/bin/tinyvale this tries /opt/tv/bin/../assets, then /opt/tv/bin/assets; the
        // first one that exists wins.
        for (const char* candidate : {"../assets", "assets"}) {
            std::string dir = Join(exeDir, candidate);
            if (Files::IsDirectory(dir)) return dir;
        }
    }
    return TINYVALE_SOURCE_DIR "/assets";
}

std::string PicturesDir() {
    std::string file = Join(XdgDir("XDG_CONFIG_HOME", ".config"), "user-dirs.dirs");
    if (Files::IsFile(file)) {
        if (auto text = Files::ReadText(file)) {
            // A view into `text`, which outlives the loop. A last line without a newline empties
            // `rest`, and that ends the loop.
            std::string_view rest = *text;
            while (!rest.empty()) {
                size_t end = rest.find('\n');
                std::string_view line = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
                if (auto dir = ParsePicturesLine(line)) return *dir;
            }
        }
    }
    return Join(HomeDir(), "Pictures");
}

std::string LogsDir() {
    std::string dir = Join(DataDir(), "logs");
    Files::MakeDirs(dir);
    return dir;
}

std::string Join(std::string_view a, std::string_view b) {
    // An empty side returns the other one untouched. Otherwise "a//" and "/b" give "a/b", and "/"
    // with "b" gives "/b", because the left side keeps a slash when that is all it has.
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    while (a.size() > 1 && a.back() == '/') a.remove_suffix(1);
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    std::string out(a);
    if (out.back() != '/') out += '/';
    out += b;
    return out;
}

bool IsSafeRelative(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    // Checks one segment at a time: "a//b" and "a/" fail on an empty segment, "../x" on its first.
    // "..x" passes, since whole segments are compared.
    size_t start = 0;
    for (;;) {
        size_t end = name.find('/', start);
        std::string_view segment = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::optional<std::string> JoinInside(std::string_view folder, std::string_view name) {
    if (!IsSafeRelative(name)) {
        std::string shown(name);
        // Control characters turn into '?' so that a name holding a newline still takes up one
        // line in the log.
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        Log::Warning("refused file name \"" + shown + "\": it would leave its folder");
        return std::nullopt;
    }
    return Join(folder, name);
}

std::string BaseName(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string DirName(std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

} // namespace engine::Paths
