#pragma once

namespace engine {
class Transform;
}

namespace _1_BugSmash {

// "BugSmash": bugs crawl in and are squashed with a tap; three power-ups; a zombie bug ends the game.
inline constexpr const char* kTemplate = "BugSmash";
inline constexpr const char* kNormalBug = "BugSmash_Ladybug";
inline constexpr const char* kTreasureBug = "BugSmash_GoldBeetle";
inline constexpr const char* kAnt = "BugSmash_Ant";
inline constexpr const char* kExplosiveBug = "BugSmash_BombBug";
inline constexpr const char* kZombieBug = "BugSmash_ZombieBug";
inline constexpr const char* kMothership = "BugSmash_Mothership";
inline constexpr const char* kBabyBug = "BugSmash_BabyBug";

void RegisterBugSmash();
// The game's own object (manager, power-ups, score, panel) under `parent`; RestartGame calls it again.
void BuildBugSmash(engine::Transform* parent);

} // namespace _1_BugSmash
