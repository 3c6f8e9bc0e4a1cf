#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Transform;
}

enum class PositionType { Big = 0, Small = 1 };

// The spots fish float at in the fish level, big and small apart. Each enable hands every spot out once;
// a spot's local x scale (1 or -1) is the facing of the fish that takes it.
class PositionsHandler : public NUX::GameUtils::SingletonBehaviour<PositionsHandler> {
public:
    static constexpr int kHighestSortingOrder = 11;

    struct PositionData {
        engine::Vec2 position;
        int sortingOrder = 0;
    };
    struct FishPositionData {
        engine::Ref<engine::Transform> transform;
        int sortingOrder = 0;
    };

    // Editor data that nothing reads.
    std::vector<engine::Ref<engine::Transform>> bigYPositionsList, smallYPositionsList, bigXPositionsList, smallXPositionsList;
    std::vector<int> sortOrderList;
    std::vector<PositionData> bigPositionDataList, smallPositionDataList;

    // The spots, and those still free.
    std::vector<FishPositionData> bigFishPositionDataList, smallFishPositionDataList;
    std::vector<FishPositionData> _bigFishPositionDataList, _smallFishPositionDataList;

    void OnEnable() override;

    // Takes a free spot of that size: its world x and y, sorting order and facing (+1 or -1).
    engine::Vec2 GetPositionAndSortOrder(PositionType positionType, int& sortOrder, int& flipValue);
    int GetHighestSortingOrder() const { return kHighestSortingOrder; }
};
