#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

// The farm and kitchen boards' pictures, drawn from recipes. Farm pictures start with "Farm_"; the fruit
// pictures bear the fruit's own name ("Apple", "Mango", ...), which the juicer's colour table reads.
namespace ToyBoards::Art {

void RegisterFarmArt();
// The kitchen's pictures ("Kitchen_..."); the barbecue's raw foods and their roasted looks share a name
// but for "Roasted" at the end, and the skewer is a "kabab".
void RegisterKitchenArt();
// The appliances' and fixtures' pictures, registered with the rest of the kitchen's.
void RegisterKitchenApplianceArt();

// An emoji picture whose natural size is `height` world units (registered on first use), so an object
// showing it keeps scale 1 and clips may key its scale from 1.
std::string EmojiSprite(const char* utf8, float height);

// The bee's path, in the path's own units (centred on its middle): the centre line the picture and the
// collider share.
const std::vector<engine::Vec2>& BeePathLine();
inline constexpr float kBeePathWidth = 1.3f;

} // namespace ToyBoards::Art
