/*
 * Stamps each event with the frame and time and prints it at once, if switched on.
 */
#include "app/src/JsonLines.h"

#include <cstdio>

#include "engine/core/Time.h"

namespace tinyvale::program {
namespace {
bool g_on = false;
}
void EnableJsonLines(bool on) { g_on = on; }
bool JsonLinesEnabled() { return g_on; }
void EmitJsonLine(const nlohmann::json& line) {
    if (!g_on) return;
    nlohmann::json out = line;
    // Replaces a field of the same name in the copy.
    out["frame"] = engine::Time::frameCount();
    out["time"] = engine::Time::unscaledTime();
    // Invalid UTF-8 is replaced, where dump would otherwise throw.
    std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fprintf(stdout, "%s\n", text.c_str());
    std::fflush(stdout);
}
} // namespace tinyvale::program
