#pragma once
#include <string>
#include <vector>

// Clothes for the part-built kit characters, drawn to fit their parts (a top over the body, sleeves
// over the arms, a hat on the head, a shoe over each foot). Names: "Clothes_<Kind>_<Style>", with the
// kinds Hat Top Sleeve Bottom Shoe Glasses; pivots sit where each piece meets its part.
namespace Tinyvale::Games::Dressup::Common {

inline constexpr const char* kHatStyles[] = {"Bow", "Cap", "Crown", "Flower", "Party"};
inline constexpr const char* kTopStyles[] = {"Stripes", "Star", "Heart", "Dots"};
inline constexpr const char* kBottomStyles[] = {"Shorts", "Tutu", "Dots", "Skirt"};
inline constexpr const char* kShoeStyles[] = {"Sneaker", "Boot", "Sandal", "Slipper"};
inline constexpr const char* kGlassesStyles[] = {"Round", "Star", "Heart"};

std::string ClothesSprite(const std::string& kind, const std::string& style);
// Idempotent.
void RegisterClothesArt();

// Where a piece sits on its kit part, in that part's local units.
inline constexpr float kHatY = 0.38f;      // on "Head"
inline constexpr float kGlassesY = 0.1f;   // on "Head"
inline constexpr float kSleeveY = 0.04f;   // on "ArmL" / "ArmR"
inline constexpr float kFootY = 0.02f;     // on "FootL" / "FootR"

} // namespace Tinyvale::Games::Dressup::Common
