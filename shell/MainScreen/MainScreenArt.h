#pragma once
#include <string>

#include "core/GameRecords.h"

// The main screen's pictures: sky, hills, trees, the play button and the category tiles, drawn by
// the procedural art library; and which picture and words each category's tile shows.
namespace MainScreenArt {

inline constexpr const char* kSky = "MainScreen_Sky";
inline constexpr const char* kFarHills = "MainScreen_FarHills";
inline constexpr const char* kHills = "MainScreen_Hills";
inline constexpr const char* kTree = "MainScreen_Tree";
inline constexpr const char* kBush = "MainScreen_Bush";
inline constexpr const char* kPlayButton = "MainScreen_PlayButton";
inline constexpr const char* kBackButton = "MainScreen_BackButton";
inline constexpr const char* kSettingsButton = "MainScreen_SettingsButton";
// The round buttons fill this much of their picture, so their soft shadow fades out inside it; their
// boxes on screen are that much larger than the button a child sees.
inline constexpr float kRoundButtonFill = 0.88f;
inline constexpr const char* kSoonTile = "CategoryTile_Soon";
inline constexpr int kTileColours = 8;

// Registers the recipes unless they are there already.
void Register();

struct TileLook {
    std::string tileSprite;
    std::string pictureSprite;
    std::string label;
};
// Known categories get their own picture and name; placeholders a wrapped present and "Soon!";
// anything else a star and its name spaced out.
TileLook LookOf(const CategoryData& category, int colourIndex);
std::string TileSprite(int colourIndex);

} // namespace MainScreenArt
