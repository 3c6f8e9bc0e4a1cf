/*
 * Answers lookups over one fixed table, built on first use and shared by every caller. Names lead
 * to ids, and ids lead to names by search or to values by index; unknown ones fall back to Default
 * or an empty string.
 */
#include "engine/render/SortingLayer.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
// Ids are not the values so code never mixes them up; Default keeps id 0.
const std::vector<SortingLayer>& Table() {
    static const std::vector<SortingLayer> t = {
        {0, "Default", 0},        {1001, "Background", 1}, {1002, "Midground", 2}, {1003, "Foreground", 3},
        {1004, "Selection", 4},   {1005, "UI", 5},          {1006, "Overlay", 6},
    };
    return t;
}
} // namespace

const std::vector<SortingLayer>& SortingLayer::layers() { return Table(); }

int SortingLayer::NameToID(const std::string& name) {
    for (auto& l : Table())
        if (l.name == name) return l.id;
    Log::Warning("Unknown sorting layer \"" + name + "\"; using Default");
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    for (auto& l : Table())
        if (l.id == id) return l.name;
    return {};
}

int SortingLayer::GetLayerValueFromName(const std::string& name) { return GetLayerValueFromID(NameToID(name)); }

int SortingLayer::GetLayerValueFromID(int id) {
    if (id == 0) return 0;
    // Relies on the row with id 1000 + n sitting at index n: 1003 reads index 3. Ids below 1000
    // wrap to huge unsigned numbers and fail the bound check.
    unsigned index = static_cast<unsigned>(id - 1000);
    if (index < Table().size()) return Table()[index].value;
    return 0;
}

bool SortingLayer::IsValid(int id) { return id == 0 || !IDToName(id).empty(); }

} // namespace engine
