#pragma once
#include <string>
#include <vector>

namespace SplashCharacters {

// Characters the water-balloon games splash, as object templates "SplashCharacter_<Animal>": the
// root carries the character and its scripts, its child "HitBox" the "Player" trigger. The bear and
// the chick stand; the bunny and the cat walk with walk and end-of-walk states; the pig walks on a
// plain mover. Their soles are at the root's origin.
std::vector<std::string> TemplateNames();
inline constexpr float kCharacterHeight = 3.4f;
// In front of the scenery, which takes the "Background" layer.
inline constexpr const char* kSortingLayer = "Midground";
inline constexpr int kSortingOrder = 10;     // the parts take this and the next ten
inline constexpr int kStainSortingOrder = 21; // above every part, clipped to them by masks

void RegisterSplashCharacters();

} // namespace SplashCharacters
