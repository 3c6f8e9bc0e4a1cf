#pragma once
#include <string>
#include <vector>

#include "engine/assets/ArtPainter.h"

namespace engine {

// The look of one part-built animal: colours and the shapes that tell the kinds apart. Every look
// shares the eye and mouth sprites, so a face reads the same on any of them.
struct CharacterLook {
    enum class Ears { Round, Long, Pointy, None, Tuft };
    enum class Snout { Muzzle, None, Beak, PigNose };

    std::string name;
    PaintColor fur, belly, inner, nose;
    Ears ears = Ears::Round;
    Snout snout = Snout::Muzzle;
    bool eyeBumps = false; // eyes sit on bumps above the head (a frog)
    bool wings = false;    // arms drawn as little wings
};

// Sprites of the character kit:
//   "Character_<Look>_Head|Ear|Body|Arm|Foot"   parts of one look (no Ear for looks without ears)
//   "Character_Eye_<Face>"                      Open Closed Happy Sad Up Wide (one eye; the left one)
//   "Character_Mouth_<Face>"                    Smile Open Sad O Chew Grin Small
//   "Character_Shadow"                          the soft oval under the feet
namespace CharacterArt {

inline constexpr float kHeadSize = 1.7f; // world units of the part sprites, before the character's scale
inline constexpr float kBodyWidth = 1.4f, kBodyHeight = 1.3f;
inline constexpr float kArmWidth = 0.4f, kArmHeight = 0.75f;
inline constexpr float kFootWidth = 0.6f, kFootHeight = 0.32f;
inline constexpr float kEyeSize = 0.45f;
inline constexpr float kMouthWidth = 0.6f, kMouthHeight = 0.4f;

std::string PartSprite(const std::string& look, const std::string& part);
std::string EyeSprite(const std::string& face);
std::string MouthSprite(const std::string& face);
inline constexpr const char* kShadowSprite = "Character_Shadow";
// Natural size of an ear sprite of that shape (long ears are taller).
float EarWidth(CharacterLook::Ears ears);
float EarHeight(CharacterLook::Ears ears);

// Registers the shared face sprites and the parts of `look` (idempotent per name).
void Register(const CharacterLook& look);
// The looks the kit ships with: Bear, Bunny, Cat, Frog, Chick, Pig.
const std::vector<CharacterLook>& DefaultLooks();

} // namespace CharacterArt

} // namespace engine
