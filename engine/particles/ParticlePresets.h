#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class ParticleSystem;
class Transform;

// Named particle looks that several games share:
//   "FireworkBurst"  a round burst of glowing sparks that droop and fade (once)
//   "Fountain"       a jet of sparks shooting up and falling back (about 2.5 s)
//   "SparkleTrail"   twinkling stars left behind a moving point (runs until stopped)
//   "Confetti"       a shower of paper pieces in many colours (once)
// A spawned preset removes its object once its last particle has gone (for the trail: after Stop).
namespace ParticlePresets {

bool Has(std::string_view name);
std::vector<std::string> Names();
// Sets `ps` (and its renderer) up as the preset, with `color` as the start colour; false for an unknown
// name, leaving `ps` alone. Configured systems do not remove themselves unless asked to.
bool Configure(ParticleSystem& ps, std::string_view name, Color color = Color::White());
// An object at `position` playing the preset, removed when done; null (and a log line) for an unknown name.
GameObject* Spawn(std::string_view name, Vec3 position, Color color = Color::White(), Transform* parent = nullptr);

} // namespace ParticlePresets
} // namespace engine
