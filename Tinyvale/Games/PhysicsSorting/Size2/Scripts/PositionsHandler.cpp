#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/PositionsHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void PositionsHandler::OnEnable() {
    Awake(); // the enabled level's spots are the ones handed out
    _bigFishPositionDataList = bigFishPositionDataList;
    _smallFishPositionDataList = smallFishPositionDataList;
}

engine::Vec2 PositionsHandler::GetPositionAndSortOrder(PositionType positionType, int& sortOrder, int& flipValue) {
    const bool big = positionType == PositionType::Big;
    auto& free = big ? _bigFishPositionDataList : _smallFishPositionDataList;
    // More fish than spots would draw from an empty list: hand the spots out again, fish may share one.
    if (free.empty()) {
        engine::Log::Warning(std::string("PositionsHandler: more ") + (big ? "big" : "small") + " fish than spots; spots are shared");
        free = big ? bigFishPositionDataList : smallFishPositionDataList;
    }
    sortOrder = 6;
    flipValue = 1;
    if (free.empty()) return {0, 0};
    size_t i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())));
    FishPositionData spot = free[i];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
    sortOrder = spot.sortingOrder;
    if (!spot.transform) return {0, 0};
    engine::Vec3 p = spot.transform->position();
    flipValue = static_cast<int>(spot.transform->localScale().x); // truncated, as the editor sets 1 or -1
    if (flipValue == 0) flipValue = 1;
    return {p.x, p.y};
}
