/*
 * Keeps a list of the board's toys with their compartments and turns a touch anywhere inside a toy
 * into an analytics event. Start takes the list once from GamesParent; a touch then climbs from
 * the touched transform to the toy's top object and looks up its name there. Touches that lead to
 * no listed toy are dropped silently.
 */
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardHandler.h"

#include "core/AnalyticsHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace BusyBoard::Common::Scripts {

void BusyBoardHandler::Start() {
    // Clearing first means a second run does not list toys twice, but it also invalidates pointers
    // that GetGameData handed out.
    gameDataList.clear();
    if (!GamesParent) return;
    for (engine::Transform* child : GamesParent->Children())
        gameDataList.emplace_back(child->gameObject()->name, GetBoardPosition(child));
}

BusyBoardHandler::BoardPosition BusyBoardHandler::GetBoardPosition(engine::Transform* t) const {
    if (!t || !centerPoint) return BoardPosition::BottomRight;
    engine::Vec3 p = t->position(), c = centerPoint->position();
    // The comparisons are strict, so a toy exactly on a centre line falls through to BottomRight:
    // with the centre at (0, 0), (-10.1, 5.7) is TopLeft but (0, 5.7) is BottomRight.
    if (p.x < c.x && p.y > c.y) return BoardPosition::TopLeft;
    if (p.x > c.x && p.y > c.y) return BoardPosition::TopRight;
    if (p.x < c.x && p.y < c.y) return BoardPosition::BottomLeft;
    return BoardPosition::BottomRight;
}

engine::Transform* BusyBoardHandler::RecursiveFindGame(engine::Transform* t) const {
    engine::Transform* parent = GamesParent.get();
    if (!parent) return nullptr;
    // Climbs until the parent is GamesParent. Starting from GamesParent itself, or from outside
    // it, ends in null.
    for (; t && t != parent; t = t->parent())
        if (t->parent() == parent) return t;
    return nullptr;
}

std::string BusyBoardHandler::GetGameName(engine::Transform* t) const {
    engine::Transform* game = RecursiveFindGame(t);
    return game ? game->gameObject()->name : std::string();
}

const BusyBoardHandler::GameData* BusyBoardHandler::GetGameData(engine::Transform* t) const {
    engine::Transform* game = RecursiveFindGame(t);
    if (!game) return nullptr;
    // Matching is by name, so toys need distinct names: of two with the same name, the first one's
    // compartment is reported. A toy renamed after Start is no longer found.
    for (const GameData& data : gameDataList)
        if (data.gameName == game->gameObject()->name) return &data;
    return nullptr;
}

const char* BusyBoardHandler::PositionName(BoardPosition position) {
    switch (position) {
    case BoardPosition::TopLeft: return "TopLeft";
    case BoardPosition::TopRight: return "TopRight";
    case BoardPosition::BottomLeft: return "BottomLeft";
    case BoardPosition::BottomRight: return "BottomRight";
    }
    // Reached only by a value outside the enum, and agrees with GetBoardPosition's fallback.
    return "BottomRight";
}

void BusyBoardHandler::FireAnalyticsEvent(engine::Transform* transformFromWhichEventIsFired) {
    const GameData* data = GetGameData(transformFromWhichEventIsFired);
    if (!data) return;
    const char* compartment = PositionName(data->boardPosition);
    std::string gameName = data->gameName;
    AnalyticsHandler::FireCustomEvent(BusyBoardName, {{"Compartment", compartment}, {"Game_Name", gameName}});
    engine::Log::Info("[Analytics] " + BusyBoardName + ", Compartment - " + compartment + ", Game Name - " + gameName);
}

} // namespace BusyBoard::Common::Scripts
