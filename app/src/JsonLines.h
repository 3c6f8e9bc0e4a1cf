#pragma once
#include <nlohmann/json.hpp>

namespace tinyvale::program {

// The --log-json stream: one JSON object per line on stdout (scene loads, game start/stop, analytics).
void EnableJsonLines(bool on);
bool JsonLinesEnabled();
void EmitJsonLine(const nlohmann::json& line);

} // namespace tinyvale::program
