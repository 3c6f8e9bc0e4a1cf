/*
 * Turns JSON events into single text lines and passes each to stdout, if switched on, and to one
 * optional listener. Both Emit overloads go through Dump to EmitLine, whose mutex keeps lines from
 * different threads whole and in the same order for both receivers.
 */
#include "engine/services/JsonEventLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::atomic<bool> g_stdout{false};
std::mutex g_mutex;
std::function<void(std::string_view)> g_listener;

void EmitLine(const std::string& line) {
    std::lock_guard lock(g_mutex);
    if (g_stdout) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // Runs with g_mutex held, so a listener must not call Emit or SetListener: std::mutex is not
    // recursive.
    if (g_listener) g_listener(line);
}

// Invalid UTF-8 from outside must not stop the line from being written.
template <class Json>
std::string Dump(const Json& event) {
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

void JsonEventLog::SetStdoutEnabled(bool enabled) { g_stdout = enabled; }
bool JsonEventLog::StdoutEnabled() { return g_stdout; }
void JsonEventLog::Emit(const nlohmann::json& event) { EmitLine(Dump(event)); }
void JsonEventLog::Emit(const nlohmann::ordered_json& event) { EmitLine(Dump(event)); }

void JsonEventLog::SetListener(std::function<void(std::string_view)> listener) {
    std::lock_guard lock(g_mutex);
    g_listener = std::move(listener);
}

} // namespace engine
