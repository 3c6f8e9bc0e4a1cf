#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

// What the fireworks games share: their night sky, colours and particle looks.
namespace Tinyvale::Fireworks::Common {

// Bright party colours that glow on the night sky.
const std::vector<engine::Color>& FireworkColors();
// A deep blue night with twinkling stars behind everything.
void AddNightSky(engine::Transform* parent);
// A particle system on `go` set up as the named preset, tinted through a ParticleColorHandler on `go`,
// not playing until asked.
engine::ParticleSystem* AddPresetSystem(engine::GameObject* go, const char* preset, engine::Color color);
void RegisterFireworksArt();

} // namespace Tinyvale::Fireworks::Common
