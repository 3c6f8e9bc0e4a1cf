#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class GameObject;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine

// Pieces the tap-and-pop games share: the hint hand, a tinted burst, a sky, spoken picture names.
namespace PoppingGames::Common {

// Templates: a pointing hand that pulses (sorting layer "Overlay"), and a burst that removes itself,
// tinted through its ParticleColorHandler and sized to be created at scale 3.
inline constexpr const char* kHandHint = "Popping_HandHint";
inline constexpr const char* kBurst = "Popping_Burst";
// The same burst in soap-film colours, for pops nobody tints.
inline constexpr const char* kBubbleBurst = "Popping_BubbleBurst";
void RegisterPoppingTemplates();

// A picture to pop with the word said for it.
struct Picture {
    const char* emoji;
    const char* word;
};
extern const std::vector<Picture> kPictures;

// "emoji:..." sprites `height` world units tall.
std::shared_ptr<engine::Sprite> EmojiSprite(const std::string& emoji, float height);
// A sprite renderer on `go` showing `sprite` scaled to `height` world units, drawn `pixels` rows tall
// when given (else 100 a unit).
engine::SpriteRenderer* AddArt(engine::GameObject* go, const std::string& sprite, float height, int order, int pixels = 0);
// The word spoken (the app's voice-overs: kept on disk, in memory while in use); an empty clip when
// speech is unavailable.
std::shared_ptr<engine::AudioClip> SpokenWord(const std::string& word);
// A pale sky over the whole view with a few soft clouds, behind everything.
void AddSky(engine::Transform* parent, engine::Color top, engine::Color bottom, bool clouds);

} // namespace PoppingGames::Common
