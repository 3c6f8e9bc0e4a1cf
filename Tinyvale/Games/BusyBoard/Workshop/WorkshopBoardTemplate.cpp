/*
 * Registers a builder that fills a root object with the workshop board: a layout becomes a frame,
 * and that frame is handed to four toy groups.
 */
#include "Tinyvale/Games/BusyBoard/Workshop/WorkshopBoardTemplate.h"

#include "Tinyvale/Games/BusyBoard/Common/BoardFrame.h"
#include "Tinyvale/Games/BusyBoard/Workshop/WorkshopToys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace BusyBoard {

namespace {

void BuildWorkshopBoard(engine::GameObject& root) {
    Common::Scripts::BoardLayout layout;
    layout.BusyBoardName = "WorkshopBoard";
    layout.dragSpeed = 1;
    layout.startColor = {0.86f, 0.93f, 1.f, 1.f};
    // The frame comes first, as the groups below take their toy parents and sound loader from it;
    // the second argument is the compartment index.
    const Common::Scripts::BoardFrame frame = Common::Scripts::BuildBoardFrame(root, layout);
    Workshop::AddSpinnersAndSliders(frame, 0);
    Workshop::AddPullAndSwingToys(frame, 1);
    Workshop::AddBouncingAndCountingToys(frame, 2);
    Workshop::AddMotorsAndSandClock(frame, 3);
}

} // namespace

void RegisterWorkshopBoard() { engine::Templates::Register(kWorkshopBoardTemplate, BuildWorkshopBoard); }

} // namespace BusyBoard
