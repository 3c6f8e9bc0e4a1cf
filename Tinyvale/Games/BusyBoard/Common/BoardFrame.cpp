/*
 * Builds the fixed structure of a busy board under a root object and returns the pointers and
 * compartment centres that toys are placed with. BuildBoardFrame lays down wood, panels and screws
 * by sorting order, then wires up the camera handler, the toy register and the sound loader.
 * AddToy uses the returned frame, so it can only follow BuildBoardFrame.
 */
#include "Tinyvale/Games/BusyBoard/Common/BoardFrame.h"

#include "Tinyvale/Games/BusyBoard/Common/BoardArt.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardSoundLoader.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardHandler.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardPositionHandler.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace BusyBoard::Common::Scripts {

BoardFrame BuildBoardFrame(engine::GameObject& root, const BoardLayout& layout) {
    BoardArt::RegisterBoardArt();
    Tinyvale::Games::Common::EnsureGameCamera(root, layout.startColor);
    BoardFrame frame;
    const engine::Vec2 cell = layout.compartmentSize;
    // Two compartments, one gap and two rims on each axis: the default layout gives 39.2 + 0.6 +
    // 1.8 = 41.6 wide and 21.6 + 0.6 + 1.8 = 24 high.
    frame.boardSize = {2 * cell.x + layout.gap + 2 * layout.rim, 2 * cell.y + layout.gap + 2 * layout.rim};
    // Only x and y come from the overview position; its z belongs to the camera, while the board
    // lies at z 0.
    const engine::Vec3 centre{BusyBoardPositionHandler::kOverviewPosition.x, BusyBoardPositionHandler::kOverviewPosition.y, 0};

    // The bare board: the wood picture is also the bounds of the view, and its collider takes the drags
    // that pan. Nothing else on the board carries its name.
    auto* board = engine::GameObject::Create("Board", root.transform());
    board->transform()->SetPosition(centre);
    auto* wood = board->AddComponent<engine::SpriteRenderer>();
    wood->sprite = engine::SpriteCache::Get("BusyBoard_Wood", 160, BoardArt::kPpu);
    wood->drawMode = engine::SpriteDrawMode::Sliced;
    wood->size = frame.boardSize;
    // Lowest of the three layers: the panels at -10 and the screws at -9 draw over the wood.
    wood->sortingOrder = -20;
    auto* touchArea = board->AddComponent<engine::BoxCollider2D>();
    touchArea->SetSize(frame.boardSize);
    // A trigger: it takes touches but never pushes the toys' physics bodies out of the board.
    touchArea->SetIsTrigger(true);
    auto* camera = board->AddComponent<BusyBoardPositionHandler>();
    camera->boundsTransform = engine::Ref<engine::SpriteRenderer>(wood);
    camera->dragSpeed = layout.dragSpeed;
    camera->startColor = layout.startColor;
    camera->bannerobject = layout.bannerobject;

    // Distance from the board's centre to a compartment's centre: half a compartment plus half the
    // gap, so 9.8 + 0.3 = 10.1 and 5.4 + 0.3 = 5.7 by default.
    const float dx = cell.x / 2 + layout.gap / 2, dy = cell.y / 2 + layout.gap / 2;
    const engine::Vec2 offsets[4] = {{-dx, dy}, {dx, dy}, {-dx, -dy}, {dx, -dy}};
    auto* panels = engine::GameObject::Create("Compartments", board->transform());
    for (int i = 0; i < 4; ++i) {
        // The centre is stored in world units for AddToy, while the panel below takes the same
        // offset relative to its parent.
        frame.compartments[i] = centre.xy() + offsets[i];
        std::string sprite = layout.panelSprites[i].empty() ? std::string("BusyBoard_Panel_") + BoardArt::kPanelNames[i]
                                                            : layout.panelSprites[i];
        BoardArt::Panel(std::string("Compartment ") + BoardArt::kPanelNames[i], panels->transform(), sprite, offsets[i], cell, -10);
        // Screws sit 0.55 in from the panel's edges, at 9.25 and 4.85 from its centre by default.
        const float sx = cell.x / 2 - 0.55f, sy = cell.y / 2 - 0.55f;
        for (engine::Vec2 corner : {engine::Vec2{-sx, sy}, engine::Vec2{sx, sy}, engine::Vec2{-sx, -sy}, engine::Vec2{sx, -sy}})
            BoardArt::Picture("Screw", panels->transform(), "BusyBoard_Screw", offsets[i] + corner, 0.42f, -9);
    }

    auto* center = engine::GameObject::Create("centerPoint", board->transform());
    auto* games = engine::GameObject::Create("GamesParent", board->transform());
    // The register lists the children of GamesParent in its Start, so toys have to be added before
    // that runs to be reported.
    auto* handler = root.AddComponent<BusyBoardHandler>();
    handler->GamesParent = engine::Ref<engine::Transform>(games->transform());
    handler->centerPoint = engine::Ref<engine::Transform>(center->transform());
    handler->BusyBoardName = layout.BusyBoardName;

    frame.sounds = root.AddComponent<BoardSoundLoader>();
    frame.board = board;
    frame.handler = handler;
    frame.camera = camera;
    frame.gamesParent = games->transform();
    frame.centerPoint = center->transform();
    return frame;
}

engine::GameObject* AddToy(const BoardFrame& frame, const std::string& name, int compartment, engine::Vec2 local) {
    auto* toy = engine::GameObject::Create(name, frame.gamesParent);
    // The index wraps, so the array is never read out of range: compartment 5 lands in 1,
    // top-right.
    engine::Vec2 at = frame.compartments[static_cast<size_t>(compartment) % 4] + local;
    // A little in front of the bare board, so a touch finds the toy first.
    toy->transform()->SetPosition({at.x, at.y, -0.5f});
    return toy;
}

} // namespace BusyBoard::Common::Scripts
