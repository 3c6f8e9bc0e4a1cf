/*
 * Checks an outbound link against a list of schemes and some rules of shape, then records it or
 * hands it to xdg-open. Links::Open runs the check first, then looks at the headless flag under
 * the mutex, and starts the process after the lock is released. The flag and the recorded links
 * sit in one shared state object, which the link check itself does not touch.
 */
#include "engine/platform/Links.h"

#include "engine/core/Log.h"
#include "engine/platform/Url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <thread>

extern char** environ;

namespace engine {
namespace {

constexpr size_t kMaxUrlLength = 4096;
constexpr std::array<std::string_view, 6> kAllowedSchemes = {"http", "https", "mailto", "market", "itms-apps", "amzn"};

struct LinksState {
    std::mutex mutex;
    bool headless = false;
    std::vector<std::string> opened;

    // Runs once, at the first use of State(), so later changes to the variable have no effect.
    // Only the exact text "1" turns headless on.
    LinksState() {
        const char* env = std::getenv("TINYVALE_HEADLESS");
        headless = env && std::string_view(env) == "1";
    }
};

LinksState& State() {
    static LinksState state;
    return state;
}

// Empty when allowed, else why not.
std::string RefusalReason(const std::string& url) {
    if (url.empty()) return "empty link";
    if (url.size() > kMaxUrlLength) return "link too long";
    // Must precede the scheme test, whose message repeats the scheme and is logged without
    // masking.
    if (!UrlCharactersValid(url)) return "characters not allowed in a link";
    std::string scheme = UrlScheme(url);
    bool known = false;
    for (auto allowed : kAllowedSchemes) known = known || scheme == allowed;
    if (!known) return scheme.empty() ? "link without a scheme" : "scheme not allowed: " + scheme;
    std::string_view rest = std::string_view(url).substr(scheme.size() + 1);
    if (rest.empty()) return "link without a target";
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") return "web link without a host";
        // In "//host/x" the slash is found at 6, so 6 - 2 = 4 characters give "host". With no
        // delimiter the count is huge and substr takes the rest. An '@' is refused because text
        // before it can pass for the real host.
        std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        if (authority.empty() || authority.find('@') != std::string_view::npos) return "web link without a plain host";
    }
    return {};
}

// Refused text may hold terminal escapes; the log shows it with those masked.
std::string Printable(std::string text) {
    for (char& c : text)
        if (c < 0x20 || c > 0x7e) c = '?';
    return text;
}

// The link is one argv entry, so no shell interprets it. argv wants writable text, hence the local
// copies, which must live until the spawn call returns.
bool Spawn(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The handler (often a whole browser) gets no handle to our files and sockets.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno. Success means the handler started,
    // not that it opened the link.
    int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Error(std::string("could not start xdg-open: ") + std::strerror(error));
        return false;
    }
    // Reap the handler when it exits so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        // This blocks for the handler's lifetime, so it runs on a detached thread that holds only
        // a copy of the pid. A signal merely restarts the wait.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

bool Links::IsAllowed(const std::string& url) { return RefusalReason(url).empty(); }

bool Links::Open(const std::string& url) {
    std::string reason = RefusalReason(url);
    if (!reason.empty()) {
        // Cut to 80 characters so a very long refused link cannot flood the log.
        Log::Warning("link refused (" + reason + "): " + Printable(UrlForLog(url.substr(0, 80))));
        return false;
    }
    LinksState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (state.headless) {
            state.opened.push_back(url);
            Log::Info("link recorded (headless): " + UrlForLog(url));
            return true;
        }
    }
    Log::Info("opening link: " + UrlForLog(url));
    return Spawn(url);
}

void Links::SetHeadless(bool headless) {
    std::lock_guard lock(State().mutex);
    State().headless = headless;
}

bool Links::Headless() {
    std::lock_guard lock(State().mutex);
    return State().headless;
}

std::vector<std::string> Links::OpenedInHeadless() {
    std::lock_guard lock(State().mutex);
    // Copied under the lock, so the caller can walk the list while other threads record more.
    return State().opened;
}

void Links::ClearOpenedInHeadless() {
    std::lock_guard lock(State().mutex);
    State().opened.clear();
}

} // namespace engine
