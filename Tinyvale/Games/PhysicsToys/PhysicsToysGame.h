#pragma once
#include <vector>

#include "Tinyvale/Games/PhysicsToys/DemolitionBall.h"

namespace PhysicsToys {

// "DemolitionBall": towers build themselves block by block and a roped ball knocks them down.
inline constexpr const char* kDemolitionBall = "DemolitionBall";
// "BallDrop": fifteen balls drop in and roll down the slopes.
inline constexpr const char* kBallDrop = "BallDrop";
inline constexpr const char* kBallTemplate = "BallDrop_Ball";

// The three structures of the demolition toy, in order.
const std::vector<StructureDataAsset>& Structures();

void RegisterPhysicsToys();

} // namespace PhysicsToys
