#pragma once
#include "engine/assets/AssetTypes.h"

namespace engine {
class GameObject;
} // namespace engine

// The look of the music toys: rainbow key faces with a shine, the sparkle under a finger.
namespace MusicalInstruments {

inline constexpr float kKeyWidth = 1.9f;
inline constexpr float kKeyHeight = 5.6f;
inline constexpr float kAnimalSize = 1.5f;
inline constexpr float kBalloonSize = 1.9f;
inline constexpr const char* kKeyShine = "MusicKey_Shine";
inline constexpr const char* kVoiceRing = "MusicVoice_Ring";

// The band's instruments.
inline constexpr const char* kXyloRails = "MusicXylo_Rails";
inline constexpr const char* kDrumBig = "MusicDrum_Big";
inline constexpr const char* kDrumRed = "MusicDrum_Red";
inline constexpr const char* kDrumBlue = "MusicDrum_Blue";
inline constexpr const char* kDrumGreen = "MusicDrum_Green";
inline constexpr const char* kCymbal = "MusicDrum_Cymbal";
inline constexpr const char* kGuitarBody = "MusicGuitar_Body";
inline constexpr const char* kGuitarString = "MusicGuitar_String";
inline constexpr const char* kBellPrefix = "MusicBell_"; // 0 to 7

void RegisterMusicArt();
// "Key_1" to "Key_13": one colour of the rainbow each, red at the left.
engine::SpriteAtlasAsset KeyAtlas();
// A burst of little stars that plays where it is put.
void AddKeySparkle(engine::GameObject& go);

} // namespace MusicalInstruments
