#pragma once
#include <string>
#include <vector>

namespace PhysicsSorting {

// "PhysicsSorting": things tumble in and are dragged into the basket of their kind, level after level.
inline constexpr const char* kTemplate = "PhysicsSorting";

// One kind of object: the emoji looks it comes in (one object each) and the basket it belongs in.
struct SortingKind {
    std::string name;
    std::vector<std::string> looks;
    unsigned basketColour; // 0xRRGGBBAA
    float size = 1.25f;     // the object's width
    float labelSize = 64;   // the basket label's picture, in its drawing units
    float basketScale = 1;  // big things' basket is bigger
};
const std::vector<SortingKind>& FruitKinds();
const std::vector<SortingKind>& ChristmasSets();
// Fish in two sizes, sorted big and small; they float at spots in the water.
const std::vector<SortingKind>& FishKinds();
// Round glass bowls in two sizes, hanging tilted with water that stays level.
const std::vector<SortingKind>& BowlKinds();
// The object template of a kind ("PSObject_" + its name).
std::string ObjectTemplate(const SortingKind& kind);

void RegisterPhysicsSorting();

} // namespace PhysicsSorting
