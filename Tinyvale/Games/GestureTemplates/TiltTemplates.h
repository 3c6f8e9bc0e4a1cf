#pragma once

namespace RyxBase::GameTemplates::RoamWithGyroscope {

// "TiltAndRoam": tilting steers a rocket through space as stars drift behind; stars with faces
// sparkle when touched, clouds puff, and an asteroid bumps the rocket into a new look.
inline constexpr const char* kTiltAndRoamGame = "TiltAndRoam";
// "TiltAndDraw": a tilted character paints a coloured trail; when it flies off another starts at
// the bottom in another colour, and the trails make a picture.
inline constexpr const char* kTiltAndDrawGame = "TiltAndDraw";

void RegisterTiltGames();

} // namespace RyxBase::GameTemplates::RoamWithGyroscope
