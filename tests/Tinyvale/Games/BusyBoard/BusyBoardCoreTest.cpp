// The board frame: the toy register, the board event, the camera intro and panning.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardAudio.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using BusyBoard::Common::Scripts::AddToy;
using BusyBoard::Common::Scripts::BoardFrame;
using BusyBoard::Common::Scripts::BoardLayout;
using BusyBoard::Common::Scripts::BusyBoardHandler;
using Position = BusyBoardHandler::BoardPosition;

// Gives these tests a suite name of their own; the board, the camera helpers and the recorded
// events all come from the base.
struct BusyBoardCoreTest : boardtest::BoardFixture {};

// A toy that reports its presses, with a part below it, at a point relative to the board's centre.
engine::GameObject* TappableToy(const BoardFrame& f, const std::string& name, engine::Vec2 fromCentre) {
    // Parented directly under gamesParent, because that is the level at which the register looks
    // for toys.
    auto* toy = engine::GameObject::Create(name, f.gamesParent);
    // Offsets are taken from the board's centre point, so a case's signs directly name its
    // compartment.
    engine::Vec2 at = f.centerPoint->position().xy() + fromCentre;
    toy->transform()->SetPosition({at.x, at.y, -0.5f});
    auto* part = engine::GameObject::Create("Knob", toy->transform());
    // The collider and the event sender sit on the child, so a touch never hits the toy itself and
    // its name has to be found by climbing up.
    part->AddComponent<engine::CircleCollider2D>()->SetRadius(0.8f);
    part->AddComponent<AnalyticsEvent>();
    return toy;
}

TEST_F(BusyBoardCoreTest, ToysAreFiledByCompartmentWithTheCentreLinesGoingToBottomRight) {
    struct Case {
        const char* name;
        engine::Vec2 at;
        Position expected;
    };
    // A compartment other than BottomRight needs a point strictly to its side of both lines. {0,
    // 2} is above the centre yet not left or right of it, so it falls through to BottomRight.
    const Case cases[] = {
        {"TL", {-3, 2}, Position::TopLeft},      {"TR", {3, 2}, Position::TopRight},
        {"BL", {-3, -2}, Position::BottomLeft},  {"BR", {3, -2}, Position::BottomRight},
        {"OnVertical", {0, 2}, Position::BottomRight}, {"OnHorizontal", {-3, 0}, Position::BottomRight},
        {"AtCentre", {0, 0}, Position::BottomRight},
    };
    // The toys are added through the callback because the register is built by the creation hooks,
    // which run after it.
    MakeBoard([&](const BoardFrame& f) {
        for (const Case& c : cases) TappableToy(f, c.name, c.at);
    });
    auto* handler = frame.handler;
    // Fatal because the loop indexes both lists, and it also relies on the register keeping
    // creation order.
    ASSERT_EQ(handler->gameDataList.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(handler->gameDataList[i].gameName, cases[i].name);
        EXPECT_EQ(handler->gameDataList[i].boardPosition, cases[i].expected);
    }
}

TEST_F(BusyBoardCoreTest, ATouchOnAPartReportsTheToyByNameWithTheCompartmentFirst) {
    engine::GameObject* toy = nullptr;
    MakeBoard([&](const BoardFrame& f) { toy = TappableToy(f, "Drum", {-4, 3}); });
    engine::Transform* part = toy->transform()->GetChild(0);
    // The climb stops at the child of gamesParent, not at the part and not at the parent of all
    // toys.
    EXPECT_EQ(frame.handler->RecursiveFindGame(part), toy->transform());
    EXPECT_EQ(frame.handler->GetGameName(part), "Drum");
    ASSERT_NE(frame.handler->GetGameData(part), nullptr);

    Press(part->position());
    Release(part->position());
    auto events = Events();
    // A press and a release together send one event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "BusyBoard");
    // Comparing vectors checks the order as well as the content, so the compartment has to come
    // first.
    EXPECT_EQ(events[0].parameters,
              (std::vector<engine::AnalyticsParameter>{{"Compartment", "TopLeft"}, {"Game_Name", "Drum"}}));
}

TEST_F(BusyBoardCoreTest, ObjectsOutsideTheToysOrMissingFromTheRegisterSendNothing) {
    MakeBoard([&](const BoardFrame& f) { TappableToy(f, "Drum", {4, 3}); });
    auto* late = TappableToy(frame, "LateToy", {4, -3}); // made after the register was built
    auto* stray = engine::GameObject::Create("Stray");
    // Four ways to miss: the toys' own parent, an object outside it, a part whose toy is not
    // registered, and null. Each must return without sending.
    frame.handler->FireAnalyticsEvent(frame.gamesParent);
    frame.handler->FireAnalyticsEvent(stray->transform());
    frame.handler->FireAnalyticsEvent(late->transform()->GetChild(0));
    frame.handler->FireAnalyticsEvent(nullptr);
    EXPECT_TRUE(Events().empty());
}

TEST_F(BusyBoardCoreTest, TheIntroShowsTheWholeBoardForTwoSecondsThenGlidesToTheTopLeftCorner) {
    MakeBoard();
    auto* cam = cameraHandler();
    EXPECT_EQ(CameraAt(), BusyBoardPositionHandler::kOverviewPosition);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 13.f);
    EXPECT_EQ(camera->backgroundColor, BoardLayout{}.startColor);
    // The size the fixture gave the camera must be remembered before the overview widens it to 13,
    // because the glide returns to it.
    EXPECT_FLOAT_EQ(cam->startOrthographicSize, 5.76f);
    // The start point is the view of the top-left corner at the start size.
    const engine::Bounds b = cam->boundsTransform->bounds();
    // Half the view's width: 5.76 * 16 / 9 = 10.24. Keeping the camera that far inside the left
    // edge puts the edge exactly on the view's border.
    const float w = 5.76f * 16.f / 9.f;
    EXPECT_NEAR(cam->startPoint.x, b.min().x + w, 1e-4f);
    EXPECT_NEAR(cam->startPoint.y, b.max().y - 5.76f, 1e-4f);

    // Just short of the two seconds, so the overview must not have begun to move.
    Seconds(1.9f);
    EXPECT_EQ(CameraAt(), BusyBoardPositionHandler::kOverviewPosition);
    // 2.5 s in, the size has to lie strictly between both ends, which rules out a jump.
    Seconds(0.6f); // mid-glide
    EXPECT_LT(camera->orthographicSize, 13.f);
    EXPECT_GT(camera->orthographicSize, 5.76f);
    EXPECT_FALSE(cam->isReady);
    // At 3.1 s the glide is over, and only now may isReady be set.
    Seconds(0.6f);
    EXPECT_TRUE(cam->isReady);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.76f);
    EXPECT_EQ(CameraAt(), cam->startPoint);
    // No banner template: nothing is placed, nothing fails.
    EXPECT_EQ(cam->banner(), nullptr);
}

TEST_F(BusyBoardCoreTest, ABannerTemplateIsPlacedOnTheCameraWhenTheIntroEnds) {
    // An empty template is enough, since only its creation and its parent are tested.
    engine::Templates::Register("BoardTestBanner", [](engine::GameObject&) {});
    BoardLayout layout;
    layout.bannerobject = "BoardTestBanner";
    MakeBoard({}, layout);
    EXPECT_EQ(cameraHandler()->banner(), nullptr);
    FinishIntro();
    ASSERT_NE(cameraHandler()->banner(), nullptr);
    // As a child of the camera, the banner stays put on screen while the view pans.
    EXPECT_EQ(cameraHandler()->banner()->transform()->parent(), camera->transform());
}

TEST_F(BusyBoardCoreTest, DraggingBareWoodPansWithTheFingerAndStopsAtTheEdges) {
    MakeBoard();
    FinishIntro();
    auto* cam = cameraHandler();
    const engine::Vec3 start = CameraAt();
    // Drag the wood from right to left: the view moves right, towards the top-right compartment.
    engine::Vec3 from = start + engine::Vec3{3, -5.2f, 10};
    ScreenDrag(from, from + engine::Vec3{-4, 0, 0});
    // The view eases after the finger, so it is given time to settle before its position is
    // compared.
    Wait(10);
    // The drag begins one step (0.4) in, past the drag threshold: the view follows the rest.
    EXPECT_NEAR(CameraAt().x, start.x + 3.6f, 0.01f);
    EXPECT_NEAR(CameraAt().y, start.y, 0.01f);
    EXPECT_FALSE(cam->flag);

    // A long drag up and left stops at the board's edges.
    engine::Vec3 here = CameraAt();
    from = here + engine::Vec3{-3, -5.2f, 10};
    // The finger goes 5 right and 5 down, so the view is asked to go about 4.5 left and up. It
    // stood only 3.6 right of the corner and already at the top, so both axes must be clamped.
    ScreenDrag(from, from + engine::Vec3{5, -5, 0});
    Wait(10);
    EXPECT_NEAR(CameraAt().x, cam->bottomLeftBound.x, 0.01f);
    EXPECT_NEAR(CameraAt().y, cam->topRightBound.y, 0.01f);
}

TEST_F(BusyBoardCoreTest, ADragBegunDuringTheIntroNeverPansEvenAfterItEnds) {
    MakeBoard();
    engine::Vec3 wood = CameraAt() + engine::Vec3{2, 2, 10};
    // The finger stays down from here to the release at the end, so it is one gesture that spans
    // the end of the intro.
    Press(wood);
    MoveTo(wood + engine::Vec3{-3, 0, 0});
    EXPECT_EQ(CameraAt(), BusyBoardPositionHandler::kOverviewPosition);
    FinishIntro();
    const engine::Vec3 ready = CameraAt();
    // Moves on by another 3 units once the camera is ready: a gesture judged afresh at this point
    // would pan.
    MoveTo(wood + engine::Vec3{-6, 0, 0});
    Release(wood + engine::Vec3{-6, 0, 0});
    Wait(1);
    EXPECT_EQ(CameraAt(), ready);
}

TEST_F(BusyBoardCoreTest, WithoutDragSpeedTheCameraNeverMoves) {
    BoardLayout still;
    still.dragSpeed = 0;
    MakeBoard({}, still);
    FinishIntro();
    const engine::Vec3 ready = CameraAt();
    Drag(ready + engine::Vec3{2, -4, 10}, ready + engine::Vec3{-2, -4, 10});
    Wait(1);
    // Compared with a small tolerance, since the position may be recomputed even when nothing is
    // added to it.
    EXPECT_NEAR((CameraAt() - ready).Length(), 0, 1e-4f);
}

TEST_F(BusyBoardCoreTest, ADragThatStartsOnAToyNeverPansEvenWhenItSlidesOntoTheWood) {
    engine::GameObject* toy = nullptr;
    MakeBoard([&](const BoardFrame& f) { toy = TappableToy(f, "Drum", {-10, 5}); });
    FinishIntro();
    const engine::Vec3 ready = CameraAt();
    engine::Vec3 on = toy->transform()->GetChild(0)->position();
    // The path is about 4.5 units long and the knob's radius is 0.8, so most of it runs over bare
    // wood. What counts is where the drag began.
    Drag(on, on + engine::Vec3{-4, -2, 0});
    Wait(1);
    EXPECT_EQ(CameraAt(), ready);
}

TEST(BusyBoardPositionHandler, ABoardNarrowerThanTheViewAlwaysTakesTheMinimum) {
    struct Case {
        float value, min, max, expected;
    };
    // In the last three cases the minimum exceeds the maximum. Limiting by the maximum first and
    // the minimum last gives 3 each time; the other order would give -3.
    for (Case c : {Case{5, 0, 10, 5}, Case{-1, 0, 10, 0}, Case{11, 0, 10, 10}, Case{0, 3, -3, 3}, Case{5, 3, -3, 3},
                   Case{-5, 3, -3, 3}}) {
        EXPECT_FLOAT_EQ(BusyBoardPositionHandler::ClampAxis(c.value, c.min, c.max), c.expected)
            << c.value << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST_F(BusyBoardCoreTest, BoardGameHooksRunOnPressAndDragStartAndAnAudioManagerWithoutALoopStopsQuietly) {
    BusyBoardGame* game = nullptr;
    MakeBoard([&](const BoardFrame& f) {
        auto* toy = AddToy(f, "Horn", 0, {0, 0});
        toy->AddComponent<engine::CircleCollider2D>()->SetRadius(1);
        game = toy->AddComponent<BusyBoardGame>();
        toy->AddComponent<AudioManager>();
    });
    int downs = 0;
    game->OnPointerDownAction = [&](engine::ui::PointerEventData&) { ++downs; };
    engine::Vec3 at = game->transform()->position();
    Press(at);
    Release(at);
    EXPECT_EQ(downs, 1);
    // The drag is shorter than the collider's radius of 1, so it begins and ends on the toy.
    Drag(at, at + engine::Vec3{0.8f, 0, 0});
    EXPECT_EQ(downs, 3); // its press and its drag start
    // One event for the tap and two for the drag, in step with the hook's count.
    EXPECT_EQ(Events().size(), 3u);
    // Switching this off silences the reports: the next press leaves the total at 3.
    game->isEventFireable = false;
    Press(at);
    Release(at);
    EXPECT_EQ(Events().size(), 3u);
    auto* audio = game->GetComponent<AudioManager>();
    // No loop has been started yet, so stopping has to cope with an idle routine.
    audio->StopSound();
    audio->PlayPartAudioInLoop(engine::SoundSynth::Get("chime"), 0.1f, 0.3f);
    Seconds(1);
    // Still running after a second, so the loop goes on until it is stopped explicitly.
    EXPECT_TRUE(audio->SoundLoopRoutine.IsRunning());
    audio->StopSound();
    EXPECT_FALSE(audio->SoundLoopRoutine.IsRunning());
}

} // namespace
