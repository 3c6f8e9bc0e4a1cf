#pragma once

namespace _QZ::Games::RunnerGamePopIt::Scripts {

inline constexpr const char* kRunnerTemplate = "PopItRunner";
inline constexpr int kRunnerTileKinds = 4;

// The game "PopItRunner", its tile kinds "RunnerPopItTile_0" .. "_3" and its walker.
void RegisterPopItRunner();

} // namespace _QZ::Games::RunnerGamePopIt::Scripts
