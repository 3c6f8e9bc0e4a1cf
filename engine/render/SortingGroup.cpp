/*
 * Keeps a group's layer as an id and turns it into a name or a value through SortingLayer on
 * request, while enabling and disabling tell the render system that a group came or went.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {

std::string SortingGroup::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
void SortingGroup::SetSortingLayerName(const std::string& name) { sortingLayerID = SortingLayer::NameToID(name); }
int SortingGroup::sortingLayerValue() const { return SortingLayer::GetLayerValueFromID(sortingLayerID); }

bool SortingGroup::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const SortingGroup*>(&other);
    if (!o) return false;
    sortingLayerID = o->sortingLayerID;
    sortingOrder = o->sortingOrder;
    return true;
}

void SortingGroup::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Get()) rs->AddSortingGroup();
}

// Neither this call nor the one in OnEnable says which group, so the two must stay paired.
void SortingGroup::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Current()) rs->RemoveSortingGroup();
}

} // namespace engine
