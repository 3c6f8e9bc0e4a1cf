#pragma once
#include <string>
#include <vector>

namespace engine {

// The sorting layers, back to front: "Default", "Background", "Midground", "Foreground", "Selection",
// "UI", "Overlay". An id names a layer; its value is its place in that order.
struct SortingLayer {
    int id = 0;
    std::string name;
    int value = 0;

    static int NameToID(const std::string& name);       // 0 (Default) for an unknown name
    static std::string IDToName(int id);                 // "" for an unknown id
    static int GetLayerValueFromName(const std::string& name);
    static int GetLayerValueFromID(int id);
    static bool IsValid(int id);
    static const std::vector<SortingLayer>& layers();
};

} // namespace engine
