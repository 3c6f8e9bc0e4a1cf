#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Makes the renderers of an object and its children sort as one unit at the group's layer and order;
// inside the group they sort among themselves as usual.
class SortingGroup : public Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;

    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    int sortingLayerValue() const;

    void OnEnable() override;
    void OnDisable() override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<SortingGroup>(); }
};

} // namespace engine
