#pragma once
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Transform;
}

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

// Lays the spawn places out in columns of two across the visible screen, and keeps the random offset ranges.
class SpawnPositionsHandler : public NUX::GameUtils::SingletonBehaviour<SpawnPositionsHandler> {
public:
    engine::Ref<engine::Transform> positionsParent;
    float xDeltaPosition = 0;
    float xOffsetValue = 0;
    float yOffsetValue = 0;

    void InitializeSpawnPositions();
};

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
