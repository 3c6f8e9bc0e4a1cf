#pragma once
#include <string>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// What the water-balloon games share: their art, the splash and stain templates, the playground
// (sky, hills, grass tagged "Ground") and the first-tap hint.
namespace Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts {

// "WaterSplash": a burst of drops and a spray, one particle system per child, removed after 3 s by its game.
inline constexpr const char* kWaterSplash = "WaterSplash";
// "WaterStain": a splat of water, white so the balloon's colour tints it, on its root's sprite renderer.
inline constexpr const char* kWaterStain = "WaterStain";
// Sprites: "WaterBalloon" (pale, tinted by its entry; the knot at the top, the pivot in the body's middle),
// "WaterBalloon_Rope" (pivot at its top), "WaterStain", "WaterDrop".
inline constexpr const char* kBalloonSprite = "WaterBalloon";
inline constexpr const char* kRopeSprite = "WaterBalloon_Rope";
// The layer of everything that plays in front of the scenery (the scenery takes "Background").
inline constexpr const char* kPlayLayer = "Midground";
inline constexpr float kBalloonWidth = 1.3f, kBalloonHeight = 1.45f;
inline constexpr float kKnotAbove = 0.68f; // from the pivot up to the knot

void RegisterWaterBalloonParts();

// One entry per balloon colour, tinted, with its own splash colour; no movement of their own.
BalloonDataSO MakeWaterBalloonFamily(const std::string& balloonTemplate);

// Sky, hills and the grass. The grass is an unscaled object tagged "Ground" with a box collider whose
// top is at `groundTop`; returns it.
engine::Transform* AddPlayground(engine::GameObject& root, float groundTop);
// The scene's tap hint (a pointing hand that taps), ready for a game to set its mode.
void AddTapHint(engine::GameObject& root);

// A copy of `templateName` at `at` under `parent` (world position kept), scaled `scale`, each child's
// particle system starting in `colour`; on the "Background" layer at order 1 when `toBackground`.
// Removed after `life` seconds.
engine::GameObject* SpawnParticleSplash(const std::string& templateName, engine::Vec3 at, engine::Transform* parent,
                                        engine::Color colour, bool toBackground, float scale, float life = 3);
// A stain of `templateName` at `at` under `parent` that grows from 0 to `scale` in 0.25 s, shows only
// inside sprite masks when `masked`, takes `colour` (its own alpha when `keepAlpha`), goes to the
// "Background" layer at order 1 when `toBackground`, and fades out after `fadeDelay` over `fadeTime`.
engine::GameObject* SpawnStain(const std::string& templateName, engine::Vec3 at, engine::Transform* parent,
                               engine::Color colour, bool keepAlpha, bool toBackground, float scale, bool masked,
                               float fadeDelay, float fadeTime);

} // namespace Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts
