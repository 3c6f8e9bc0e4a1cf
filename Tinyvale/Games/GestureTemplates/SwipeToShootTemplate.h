#pragma once

namespace RyxBase::GameTemplates::SwipeToShoot {

// "SwipeToShoot": a swipe flings a round character with eyes from the finger; balloons it hits burst
// into confetti.
inline constexpr const char* kSwipeToShootGame = "SwipeToShoot";

void RegisterSwipeToShoot();

} // namespace RyxBase::GameTemplates::SwipeToShoot
