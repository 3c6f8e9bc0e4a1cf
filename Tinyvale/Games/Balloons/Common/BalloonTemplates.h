#pragma once
#include <string>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"

namespace engine { class GameObject; }

namespace BalloonTemplates {

// "BalloonPopEffect": a burst of drops and stars, tinted through its ParticleColorHandler, that
// removes itself once played.
inline constexpr const char* kPopEffect = "BalloonPopEffect";
// "RisingBalloon": one balloon with the four balloon components, a body, and a string that falls away
// when it pops. Its look, speed and wobble come from the family entry applied to it.
inline constexpr const char* kRisingBalloon = "RisingBalloon";
inline constexpr float kBalloonHeight = 1.9f;  // world height of the body
inline constexpr float kStringLength = 1.5f;

// Registers the art and the two templates above (idempotent).
void RegisterBalloonTemplates();

// One entry per colour and face, rising at `speed` plus a little variety, with a sideways wobble.
BalloonDataSO MakeColourfulFamily(const std::string& balloonTemplate, float speed);

} // namespace BalloonTemplates
