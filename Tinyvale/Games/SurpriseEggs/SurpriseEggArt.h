#pragma once
#include <string>

// The eggs' pictures: six skins, each whole and in three shell pieces drawn on the whole egg's canvas (so
// the pieces sit where they broke off), two cracks, and what the egg rests on.
namespace SurpriseEggs {

inline constexpr float kEggWidth = 2.4f, kEggHeight = 3.f;
inline constexpr const char* kCrack1 = "SurpriseEgg_Crack1";
inline constexpr const char* kCrack2 = "SurpriseEgg_Crack2";
inline constexpr const char* kCushion = "SurpriseEgg_Cushion";
inline constexpr const char* kNest = "SurpriseEgg_Nest";

int EggSkinCount();
// part: "Whole", "Left", "Right" or "Bottom".
std::string EggSkinSprite(int skin, const char* part);
// A ring of the emoji, drawn once per emoji, for the effects a surprise calls up.
std::string BurstSprite(const char* emoji);
void RegisterSurpriseEggArt();

} // namespace SurpriseEggs
