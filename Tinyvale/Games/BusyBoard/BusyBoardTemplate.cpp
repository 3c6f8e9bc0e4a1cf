#include "Tinyvale/Games/BusyBoard/BusyBoardTemplate.h"

#include "Tinyvale/Games/BusyBoard/Common/BoardFrame.h"
#include "Tinyvale/Games/BusyBoard/RotaryDials/RotaryDialToys.h"
#include "Tinyvale/Games/BusyBoard/TapToys/TapToyBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace BusyBoard {

namespace {

enum Compartment { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

// Grows a toy about its own centre, so the small ones fill their share of the compartment.
void Grow(const Common::Scripts::BoardFrame& frame, const char* toy, float factor) {
    if (engine::Transform* t = frame.gamesParent->Find(toy)) t->SetLocalScale({factor, factor, 1});
}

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

    // Top right: lights, a switch, a flipping fish, the sky and a door.
    TapToys::AddTrafficLight(frame, TopRight, {-7.3f, 0.0f});
    TapToys::AddLightSwitch(frame, TopRight, {-4.0f, 2.0f});
    TapToys::AddFlipPicture(frame, TopRight, {-4.0f, -2.5f});
    TapToys::AddSunAndMoon(frame, TopRight, {1.0f, 0.4f});
    TapToys::AddDoor(frame, TopRight, {6.4f, 0.0f});

    // Bottom left: water, surprises and the bell.
    TapToys::AddSprinkler(frame, BottomLeft, {-6.6f, -0.6f});
    TapToys::AddJackInTheBox(frame, BottomLeft, {-2.2f, -1.4f});
    TapToys::AddLidBox(frame, BottomLeft, {2.6f, -1.8f});
    TapToys::AddAlarmBell(frame, BottomLeft, {6.8f, 0.6f});

    // Bottom right: letters, animals, the telephone and the pump.
    TapToys::AddAlphabetCard(frame, BottomRight, {-7.3f, 2.1f}, 'A');
    TapToys::AddAlphabetCard(frame, BottomRight, {-7.3f, -2.5f}, 'B');
    TapToys::AddAnimalButton(frame, BottomRight, {-3.4f, 0.0f});
    TapToys::AddTelephone(frame, BottomRight, {2.0f, 0.3f});
    TapToys::AddWaterPump(frame, BottomRight, {6.8f, 0.2f});

    const std::pair<const char*, float> sizes[] = {
        {"TrafficLight", 1.15f}, {"LightSwitch", 1.3f}, {"FlipFish", 1.5f}, {"SunAndMoon", 1.25f}, {"Door", 1.2f},
        {"Sprinkler", 1.3f},     {"JackInTheBox", 1.2f}, {"LidBox", 1.15f}, {"AlarmBell", 1.15f}, {"Telephone", 1.12f},
    };
    for (auto [toy, factor] : sizes) Grow(frame, toy, factor);
}

} // namespace

void RegisterBusyBoardGames() { engine::Templates::Register(kBusyBoardTemplate, BuildBusyBoard); }

} // namespace BusyBoard
