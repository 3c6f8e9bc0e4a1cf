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
};
const std::vector<SortingKind>& FruitKinds();
const std::vector<SortingKind>& ChristmasSets();
// The object template of a kind ("PSObject_" + its name).
std::string ObjectTemplate(const SortingKind& kind);

void RegisterPhysicsSorting();

} // namespace PhysicsSorting
