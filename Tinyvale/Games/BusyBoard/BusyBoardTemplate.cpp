#include "Tinyvale/Games/BusyBoard/BusyBoardTemplate.h"

#include "Tinyvale/Games/BusyBoard/Common/BoardFrame.h"
#include "Tinyvale/Games/BusyBoard/RotaryDials/RotaryDialToys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace BusyBoard {

namespace {

enum Compartment { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

void BuildBusyBoard(engine::GameObject& root) {
    Common::Scripts::BoardLayout layout;
    layout.BusyBoardName = "BusyBoard";
    layout.dragSpeed = 1;
    const Common::Scripts::BoardFrame frame = Common::Scripts::BuildBoardFrame(root, layout);

    // Top left: the turning dials.
    RotaryDials::AddClock(frame, TopLeft, {-6.4f, 2.0f});
    RotaryDials::AddOvenKnob(frame, TopLeft, {-6.4f, -2.6f});
    RotaryDials::AddGears(frame, TopLeft, {-0.3f, 0.0f});
    RotaryDials::AddValve(frame, TopLeft, {6.2f, 2.2f});
    RotaryDials::AddEmotionDial(frame, TopLeft, {6.2f, -2.5f});
}

} // namespace

void RegisterBusyBoardGames() { engine::Templates::Register(kBusyBoardTemplate, BuildBusyBoard); }

} // namespace BusyBoard
