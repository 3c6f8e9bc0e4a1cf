#pragma once
#include <string>
#include <vector>

#include "core/GameRecords.h"

// Where the previous and next buttons of a category screen lead: indexes into the ordered category
// data, -1 when there is nowhere to go.
struct CategoryNeighbours {
    int previousIndexInData = -1;
    int nextIndexInData = -1;
    bool currentFound = false;
    std::string previousName, nextName;
};

// The first entry of `data` named `name`; entries without a name are never matched. -1 when none.
int IndexInData(const std::vector<CategoryData>& data, const std::string& name);

// Steps from `current` through `names` (wrapping at both ends) to the nearest name on each side that
// has an entry in `data`, passing over names that match none. Nothing is found when `current` is not
// in `names`, so the screen never leads to an entry that is not a category.
CategoryNeighbours FindCategoryNeighbours(const std::vector<std::string>& names, const std::vector<CategoryData>& data,
                                          const std::string& current);
