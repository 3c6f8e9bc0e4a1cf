/*
 * Checks path drawing from the finger to the finished run: a stroke is sampled into raw points,
 * smoothed into a line, and followed by a runner that fills the line and then disappears with it.
 * The first two tests call the smoothing and rotation functions with no scene. The others open a
 * whole game through the fixture, feed it pointer events and read the children of "Characters" and
 * "Lines". Open has to come first in those tests, because it fills the pointers and hooks up the
 * counters the rest rely on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../../../Tinyvale/Games/GameFixture.h"
#include "RyxBase/GameTemplates/PathTracingGame/PathTracingTemplates.h"
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/DrawingSwipeHandler.h"
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/PathSmoothing.h"
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/PathTracingGameHandler.h"
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/TracingCharacterController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "shell/GameScreen/GameLoader.h"

using namespace RyxBase::GameTemplates::PathTracingGame;
using namespace RyxBase::GameTemplates::PathTracingGame::Scripts;
using engine::Vec2;
using engine::Vec3;
using engine::TouchPhase;

TEST(PathSmoothingTest, SamplesPerPointEndOnTheLastAndLoopsWrapTheirControls) {
    EXPECT_EQ(PathSmoothing::GetSmoothPoints({{1, 2, 0}}, 8), (std::vector<Vec3>{{1, 2, 0}}));
    EXPECT_TRUE(PathSmoothing::GetSmoothPoints({}, 8).empty());

    std::vector<Vec3> wave;
    for (int i = 0; i < 10; ++i) wave.push_back({static_cast<float>(i), (i % 2) ? 1.f : 0.f, 0});
    auto smooth = PathSmoothing::GetSmoothPoints(wave, 8);
    // Ten points at 8 samples each give 96 = 8 x (10 + 2), so two extra points' worth of samples
    // are produced. The five-point square below follows the same rule: 8 x (5 + 2) = 56.
    ASSERT_EQ(smooth.size(), 96u);
    EXPECT_NEAR(Vec3::Distance(smooth.back(), wave.back()), 0.f, 1e-4f);
    // The first sample is a little after the first point, not on it.
    EXPECT_GT(smooth.front().x, 0.f);
    EXPECT_LT(smooth.front().x, 0.5f);

    // A closed square is one smooth loop: it passes its first corner along the corner's bisector, so it
    // leaves and comes back at mirrored headings about -45 degrees. Left open, the line starts straight
    // along the first side.
    std::vector<Vec3> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    auto loop = PathSmoothing::GetSmoothPoints(square, 8);
    ASSERT_EQ(loop.size(), 56u);
    auto heading = [](Vec3 a, Vec3 b) { return std::atan2(b.y - a.y, b.x - a.x); };
    float leaves = heading(square[0], loop[0]);
    float returns = heading(loop[loop.size() - 2], loop.back());
    EXPECT_LT(leaves, -0.3f);
    // Headings that mirror each other about -45 degrees add up to -90, whatever the exact angle of
    // either one, so the sum is tested as well as the downward start.
    EXPECT_NEAR(leaves + returns, -engine::kPi / 2, 0.02f);
    std::vector<Vec3> open(square.begin(), square.end() - 1);
    // The last point is moved 0.1 off the first, so the list still has five points but its ends no
    // longer coincide and it is not taken for a loop.
    open.push_back({0, 0.1f, 0});
    auto openLine = PathSmoothing::GetSmoothPoints(open, 8);
    EXPECT_NEAR(heading(open[0], openLine[0]), 0.f, 0.05f);
}

// The heading is first brought into 0 to 360, then half a turn is added if it points left, and the
// mirroring cancels that half turn visually. For example -179 becomes 181, which points left, so
// the result is 361 and mirrored; -90 becomes 270, which does not count as left and stays as it
// is.
TEST(LimitedRotationTest, LeftwardHeadingsMirrorInsteadOfTurningUpsideDown) {
    struct Case {
        float heading, angle;
        bool mirrored;
    } cases[] = {{0, 0, false},      {89, 89, false},  {91, 271, true},  {180, 360, true},
                 {269, 449, true},   {271, 271, false}, {-90, 270, false}, {-179, 361, true}};
    for (const auto& c : cases) {
        LimitedTurn turn = LimitedRotation(c.heading);
        EXPECT_NEAR(turn.angle, c.angle, 1e-3f) << c.heading;
        EXPECT_EQ(turn.mirrored, c.mirrored) << c.heading;
    }
}

namespace {

// The path drawing game on the 200 x 200 test screen (world -10..10), its banner flag set so the top
// limit is 10 - 1.5 = 8.5.
struct PathGameFixture : gametest::GameFixture {
    engine::GameObject* game = nullptr;
    DrawingSwipeHandler* swipe = nullptr;
    engine::Transform* characters = nullptr;
    engine::Transform* lines = nullptr;
    int endsReached = 0, spawns = 0;

    // The banner flag is set on the loader before the game is instantiated, so that the limit and
    // the band already reflect it when the test reads them. The listeners are added last, so the
    // counters cover what happens after Open. It returns void because the ASSERT macros need that.
    void Open(const char* name, bool banner = true) {
        RegisterPathTracingGames();
        auto* host = engine::GameObject::Create("Game Screen")->AddComponent<GameLoader>();
        Step();
        host->showad = banner;
        game = engine::Instantiate(name);
        ASSERT_NE(game, nullptr);
        Step(2);
        swipe = game->GetComponentInChildren<DrawingSwipeHandler>();
        ASSERT_NE(swipe, nullptr);
        characters = game->transform()->Find("Characters");
        lines = game->transform()->Find("Lines");
        auto* handler = PathTracingGameHandler::Instance();
        ASSERT_NE(handler, nullptr);
        handler->onCharacterEndReachedEvent.AddListener([this] { ++endsReached; });
        handler->onCharacterSpawnEvent.AddListener([this] { ++spawns; });
    }
    // A finger pressed, moved through the points one frame each, and lifted at the last one.
    void Stroke(const std::vector<Vec2>& path) {
        Pointer(TouchPhase::Began, path.front());
        for (size_t i = 1; i < path.size(); ++i) Pointer(TouchPhase::Moved, path[i]);
        Pointer(TouchPhase::Ended, path.back());
    }
    // Returns frames + 1 points, both ends included: 8 frames from x -8 to 4 give 9 points that
    // are 1.5 apart.
    static std::vector<Vec2> Straight(Vec2 from, Vec2 to, int frames) {
        std::vector<Vec2> out;
        for (int i = 0; i <= frames; ++i) out.push_back(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        return out;
    }
    TracingCharacterController* Runner(int i = 0) const {
        return characters->GetChild(i)->gameObject()->GetComponentInChildren<TracingCharacterController>();
    }
    // Sums the distances between neighbouring raw points in x and y, leaving z out; with fewer
    // than two points the result is 0.
    float RawLength() const {
        float d = 0;
        const auto& p = swipe->rawPoints();
        for (size_t i = 1; i < p.size(); ++i) d += Vec2::Distance(p[i - 1].xy(), p[i].xy());
        return d;
    }
};

TEST_F(PathGameFixture, PointsComeEveryQuarterTenthOfASecondOnceTheFingerHasMovedATenth) {
    Open(kPathDrawingGame);
    EXPECT_FLOAT_EQ(swipe->maxY(), 8.5f);
    Pointer(TouchPhase::Began, {-8, 0});
    EXPECT_EQ(swipe->rawPoints().size(), 1u);
    // Fast: 1.5 units a frame of 1/60 s, so a point every second frame (the timer needs 0.025 s).
    for (int i = 1; i <= 6; ++i) Pointer(TouchPhase::Moved, {-8 + 1.5f * i, 0});
    // One point from the press and one each at the second, fourth and sixth move: a single frame
    // is about 0.017 s, too short for the timer, and two are about 0.033 s. The last of them is at
    // x = -8 + 9 = 1.
    EXPECT_EQ(swipe->rawPoints().size(), 4u);
    // Slow: 0.02 units a frame; the timer runs on until the finger is more than 0.1 from the last point.
    for (int i = 1; i <= 5; ++i) Pointer(TouchPhase::Moved, {1 + 0.02f * i, 0});
    EXPECT_EQ(swipe->rawPoints().size(), 4u);
    // The slow moves reached 1.1, which is not more than 0.1 from the point at 1. At 1.12 the gap
    // is 0.12, and since the timer ran out long ago the point is taken at once.
    Pointer(TouchPhase::Moved, {1.12f, 0});
    EXPECT_EQ(swipe->rawPoints().size(), 5u);
    // The lift adds the last point without the distance test.
    Pointer(TouchPhase::Ended, {1.13f, 0});
    ASSERT_EQ(swipe->rawPoints().size(), 6u);
    EXPECT_EQ(spawns, 1);
    ASSERT_EQ(characters->childCount(), 1);
    // "_Tiling" is twice the raw length; the line is the smoothing of its points.
    auto* line = Runner()->line();
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->material->GetFloat("_Tiling"), 2.f * RawLength(), 1e-4f);
    // The points run straight from -8 to 1.13, which is 9.13, made up of 9 from the fast part,
    // 0.12 from the slow one and 0.01 from the lift.
    EXPECT_NEAR(RawLength(), 9.13f, 1e-3f);
    EXPECT_GT(line->positionCount(), 8 * 6);
}

TEST_F(PathGameFixture, AStrokeFromOverTheTopLimitDrawsNothingAndOneThatCrossesItStopsButStillRuns) {
    Open(kPathDrawingGame);
    EXPECT_TRUE(game->transform()->Find("Top Banner Gap")->gameObject()->activeSelf());
    // This stroke starts at y 9, above the limit of 8.5, and ends well below it: where the press
    // lands decides, so coming down later does not start a line.
    Stroke(Straight({-5, 9}, {5, 0}, 10));
    EXPECT_EQ(lines->childCount(), 0);
    EXPECT_EQ(spawns, 0);
    EXPECT_FALSE(swipe->toDraw());

    // Up from below, over the limit and on: the points stop at the limit, the runner still comes.
    Pointer(TouchPhase::Began, {-6, 0});
    // The seventh move is at y 8.4, still under the limit, and the eighth at 9.6 crosses it.
    for (int i = 1; i <= 8; ++i) Pointer(TouchPhase::Moved, {-6 + 1.5f * i, i * 1.2f});
    size_t atLimit = swipe->rawPoints().size();
    for (const auto& p : swipe->rawPoints()) EXPECT_LT(p.y, 8.5f);
    // Back at y 3 the finger is inside the area again, but crossing the limit closed the stroke,
    // so neither these moves nor the lift add a point.
    for (int i = 1; i <= 6; ++i) Pointer(TouchPhase::Moved, {6 - 1.5f * i, 3.f});
    EXPECT_EQ(swipe->rawPoints().size(), atLimit);
    Pointer(TouchPhase::Ended, {-3, 3});
    EXPECT_EQ(swipe->rawPoints().size(), atLimit);
    EXPECT_GT(atLimit, 2u);
    EXPECT_EQ(spawns, 1);
    EXPECT_EQ(characters->childCount(), 1);
}

TEST_F(PathGameFixture, WithoutABannerTheLimitIsTheTopAndTheBandIsHidden) {
    Open(kPathDrawingGame, false);
    EXPECT_FLOAT_EQ(swipe->maxY(), 10.f);
    EXPECT_FALSE(game->transform()->Find("Top Banner Gap")->gameObject()->activeSelf());
}

TEST_F(PathGameFixture, AFinishedStrokeTakesNoMorePointsFromAPressOverTheLimitThatComesDown) {
    Open(kPathDrawingGame);
    Stroke(Straight({-8, -5}, {4, -5}, 8));
    ASSERT_EQ(characters->childCount(), 1);
    auto* runner = Runner();
    auto* line = runner->line();
    const int linePoints = line->positionCount();
    const float pathLength = runner->path().Length();
    EXPECT_FALSE(swipe->toDraw());
    // Pressed over the limit, then down into the drawing area: nothing joins the handed-over stroke.
    Pointer(TouchPhase::Began, {0, 9.5f});
    EXPECT_FALSE(swipe->toDraw());
    // The first move is already at y 8, below the limit, so all of these moves would count as
    // drawing if the finished stroke were still open.
    for (int i = 1; i <= 8; ++i) Pointer(TouchPhase::Moved, {1.f * i, 9.5f - 1.5f * i});
    Pointer(TouchPhase::Ended, {8, -2.5f});
    EXPECT_EQ(line->positionCount(), linePoints);
    EXPECT_EQ(lines->childCount(), 1);
    // A new stroke reuses the point list; the runner keeps the path it was given.
    Stroke(Straight({-8, 2}, {-2, 6}, 6));
    EXPECT_EQ(line->positionCount(), linePoints);
    EXPECT_FLOAT_EQ(runner->path().Length(), pathLength);
    EXPECT_EQ(characters->childCount(), 2);
}

TEST_F(PathGameFixture, ATapLeavesNothingBehind) {
    Open(kPathDrawingGame);
    Pointer(TouchPhase::Began, {0, 0});
    Pointer(TouchPhase::Ended, {0, 0});
    // The removal of the tap's line is looked for one frame after the lift.
    Step();
    EXPECT_EQ(lines->childCount(), 0);
    EXPECT_EQ(spawns, 0);
}

TEST_F(PathGameFixture, ARunnerFillsItsLineToTheEndThenGoesWithItHalfASecondAndASecondLater) {
    Open(kPathDrawingGame);
    Stroke(Straight({-8, -5}, {4, -5}, 8));
    auto* runner = Runner();
    // References are held because the objects are destroyed during the test; they turn false then,
    // where a plain pointer would dangle.
    engine::Ref<engine::GameObject> root = characters->GetChild(0)->gameObject();
    engine::Ref<engine::GameObject> line = runner->line()->gameObject();
    auto fill = [&] { return line->GetComponent<engine::LineRenderer>()->material->GetFloat("_FillingValue"); };
    EXPECT_NEAR(runner->transform()->position().x, -8.f, 0.3f);
    float last = 0.f;
    while (!runner->isEndReached) {
        engine.Step(0.1f);
        // The fill value goes from 0 down to -1 as the runner advances, so it may fall or stay but
        // not rise. The distance assert below ends the loop if the runner does not arrive.
        EXPECT_LE(fill(), last + 1e-6f);
        last = fill();
        ASSERT_LT(runner->distanceTravelled, 100.f);
    }
    EXPECT_FLOAT_EQ(fill(), -1.f);
    EXPECT_NEAR(runner->transform()->position().x, 4.f, 0.05f);
    EXPECT_EQ(endsReached, 1);
    // The waits of half a second and a second add up to 1.5 s after the end is reached: both
    // objects are still there at 1.4 s and gone by 1.6 s.
    engine.RunFor(1.4f, 0.1f);
    EXPECT_EQ(endsReached, 1);
    EXPECT_TRUE(root);
    EXPECT_TRUE(line);
    engine.RunFor(0.2f, 0.1f);
    EXPECT_FALSE(root);
    EXPECT_FALSE(line);
}

TEST_F(PathGameFixture, ARunnerHeadingLeftIsMirroredAndUpright) {
    Open(kPathDrawingGame);
    Stroke(Straight({6, 0}, {-6, 0.5f}, 8));
    auto* runner = Runner();
    Step(60);
    EXPECT_LT(runner->transform()->localScale().x, -0.9f);
    float z = runner->transform()->localEulerAngles().z;
    // The stroke heads at about 177.6 degrees, which mirrored becomes 357.6. The remainder folds
    // that to -2.4, so a nearly level runner passes on either side of a full turn.
    EXPECT_LT(std::fabs(std::remainder(z, 360.f)), 10.f);
}

TEST_F(PathGameFixture, ARunnerWhoseLineIsGoneLeavesWithALogLine) {
    Open(kPathDrawingGame);
    Stroke(Straight({-8, -5}, {4, -5}, 8));
    engine::Ref<engine::GameObject> root = characters->GetChild(0)->gameObject();
    engine::Destroy(Runner()->line()->gameObject());
    Step(2);
    EXPECT_FALSE(root);
    // Losing the line removes the runner without counting as an arrival, so listeners for the end
    // are not called.
    EXPECT_EQ(endsReached, 0);
}

TEST_F(PathGameFixture, TracingCharactersPickAnAnimatedWalker) {
    Open(kTracingCharactersGame);
    Stroke(Straight({-8, -5}, {4, -3}, 8));
    ASSERT_EQ(characters->childCount(), 1);
    auto* walker = characters->GetChild(0)->gameObject()->GetComponentInChildren<AnimatedTracingCharacterController>();
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->isInitialized);
    EXPECT_EQ(spawns, 1);
    auto* handler = dynamic_cast<AnimatedPathTracingHandler*>(PathTracingGameHandler::Instance());
    ASSERT_NE(handler, nullptr);
    // With no characters to pick from, the next stroke must bring neither a new child nor a spawn
    // event; both counts stay at the 1 from the first stroke.
    handler->tracingObjects.clear();
    Stroke(Straight({-8, 0}, {4, 2}, 8));
    EXPECT_EQ(characters->childCount(), 1);
    EXPECT_EQ(spawns, 1);
}

} // namespace
