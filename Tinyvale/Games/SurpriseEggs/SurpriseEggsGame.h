#pragma once

namespace SurpriseEggs {

// The toy surprises and the birds that fly off along their paths (a game whose name contains
// "SurpriseEgg_Birds").
inline constexpr const char* kSurpriseEggs = "SurpriseEggs";
inline constexpr const char* kSurpriseEggsBirds = "SurpriseEggsBirds";
inline constexpr const char* kEggTemplate = "SurpriseEgg_Egg";
inline constexpr const char* kSparkleEffect = "SurpriseEgg_Effect_Sparkle";
inline constexpr const char* kHeartsEffect = "SurpriseEgg_Effect_Hearts";

void RegisterSurpriseEggs();

} // namespace SurpriseEggs
