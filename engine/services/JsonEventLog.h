#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The machine-readable event stream of the program (--log-json): one JSON object per line on
// stdout, for scripted runs and tests. Off unless switched on. Safe to call from any thread.
class JsonEventLog {
public:
    static void SetStdoutEnabled(bool enabled);
    static bool StdoutEnabled();
    // Writes the object as one line (compact, no line breaks inside).
    static void Emit(const nlohmann::json& event);
    static void Emit(const nlohmann::ordered_json& event);
    // Sees every emitted line, also while stdout is off; for tests. Empty function removes it.
    static void SetListener(std::function<void(std::string_view line)> listener);
};

} // namespace engine
