#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine { class Transform; }

namespace BusyBoard::Common::Scripts {

// The toy register of a busy board: every direct child of GamesParent is a toy, filed under the
// compartment it sits in, and every toy touch is reported as one analytics event named by the board.
class BusyBoardHandler : public NUX::GameUtils::SingletonBehaviour<BusyBoardHandler> {
public:
    enum class BoardPosition { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
    struct GameData {
        GameData(std::string name, BoardPosition position) : gameName(std::move(name)), boardPosition(position) {}
        std::string gameName;
        BoardPosition boardPosition;
    };

    std::vector<GameData> gameDataList;
    engine::Ref<engine::Transform> GamesParent;
    engine::Ref<engine::Transform> centerPoint;
    std::string BusyBoardName;

    void Start() override;

    void FireAnalyticsEvent(engine::Transform* transformFromWhichEventIsFired);
    BoardPosition GetBoardPosition(engine::Transform* t) const;
    const GameData* GetGameData(engine::Transform* t) const;
    std::string GetGameName(engine::Transform* t) const;
    // The toy's top object (the child of GamesParent above t); null when t is not below GamesParent.
    engine::Transform* RecursiveFindGame(engine::Transform* t) const;

    static const char* PositionName(BoardPosition position);
};

} // namespace BusyBoard::Common::Scripts
