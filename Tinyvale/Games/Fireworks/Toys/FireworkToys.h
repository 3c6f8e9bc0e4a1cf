#pragma once

namespace Tinyvale::Fireworks::Toys {

// "RocketFireworks": tapped rockets burst and fly again.
inline constexpr const char* kRocketFireworks = "RocketFireworks";
// "SurpriseBox": the box sets off a firework as the view pulls back.
inline constexpr const char* kSurpriseBox = "SurpriseBox";
// "StarTrail": caught stars recolour the finger's trail.
inline constexpr const char* kStarTrail = "StarTrail";
// "StickerTrail": dragging stamps stickers that pop in and fade.
inline constexpr const char* kStickerTrail = "StickerTrail";
inline constexpr const char* kRocketExplosion = "Fireworks_RocketExplosion";

void RegisterFireworkToys();

} // namespace Tinyvale::Fireworks::Toys
