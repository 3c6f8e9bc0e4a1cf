#pragma once

namespace SantaBalloonAdventure {

// "SantaBalloonAdventure": a walker crosses an endless winter as balloons drift by.
inline constexpr const char* kTemplate = "SantaBalloonAdventure";
inline constexpr const char* kFastBalloon = "Santa_Balloon_Fast";
inline constexpr const char* kBigMakerBalloon = "Santa_Balloon_Giant";
inline constexpr const char* kTrioMakerBalloon = "Santa_Balloon_Trio";

void RegisterSantaBalloonAdventure();

} // namespace SantaBalloonAdventure
