/*
 * Plays fingers over small trace figures and checks where the brush goes, which events are raised
 * and how progress grows. A test calls Build to make the figure, usually hangs a TraceEvents
 * watcher on the input, and then takes a Step, because the brush is put on the figure's start
 * during that first frame. After that Down, MoveTo and Up act as a finger, with an optional finger
 * id, in world units. The tests share the fixture's input, painter, brush, container and camera,
 * so the order of calls matters: a watcher added after a press would miss its events.
 */
#include "TraceFixture.h"

#include <cmath>

#include "RyxBase/Core/GameTemplates/Tracing/TracingGameManager.h"
#include "engine/core/Log.h"

using namespace TraceCurve;
using engine::Vec2;
using engine::Vec3;

namespace {
// Compares x and y only, so depth is not checked. The default tolerance leaves room for the
// round-off of turning screen positions back into world ones.
void ExpectAt(Vec3 p, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(p.x, want.x, tol);
    EXPECT_NEAR(p.y, want.y, tol);
}
} // namespace

TEST_F(TraceFixture, LineFollowsTheFingersProjectionAndFinishesNearTheEnd) {
    Build([&] { Shape<Line>({0, 0, 0}, {10, 0, 0}); });
    TraceEvents ev;
    ev.Watch(*input);
    Step();
    ExpectAt(BrushAt(), {0, 0}); // start-up placed the brush
    Down({0, 0});
    EXPECT_TRUE(input->dragStarted());
    EXPECT_EQ(ev.start, 1);
    // The finger's nearest point on the line is (4, 0): its height of 3 is dropped, and 4 of 10
    // units make a progress of 0.4.
    MoveTo({4, 3});
    ExpectAt(BrushAt(), {4, 0});
    EXPECT_NEAR(input->progress(), 0.4f, 1e-3f);
    // Level with or behind the brush's point nothing moves.
    MoveTo({3, 3});
    ExpectAt(BrushAt(), {4, 0});
    // The shape ends a little before its last point is reached: 0.2 units short is still open,
    // 0.05 short finishes and puts the brush exactly on the end.
    MoveTo({9.8f, 1});
    EXPECT_FALSE(input->finished());
    MoveTo({9.95f, 1});
    ExpectAt(BrushAt(), {10, 0});
    EXPECT_TRUE(input->finished());
    EXPECT_FALSE(input->dragStarted());
    // A figure of one shape raises both "finish" for the shape and "all" for the figure, in that
    // order, in the same move.
    EXPECT_EQ(ev.order, (std::vector<std::string>{"start", "finish", "all"}));
    EXPECT_FLOAT_EQ(ev.progress.back(), 1.f);
    // A finished figure raises nothing more on a new press and release.
    Up();
    Down({10, 0});
    Up();
    EXPECT_EQ(ev.start, 1);
    EXPECT_EQ(ev.cancel, 0);
}

TEST_F(TraceFixture, BreakRangeEndsTheDragOnlyBeyondIt) {
    struct Case {
        float away;
        bool breaks;
    };
    // Screen-to-world conversion is a float matrix, so the boundary is probed just either side of it.
    for (Case c : {Case{2.5f, true}, Case{2.01f, true}, Case{1.99f, false}, Case{1.f, false}}) {
        SCOPED_TRACE(c.away);
        // The first pass has no input yet. On later passes the old figure has to go at once, or
        // two inputs would be there for the same finger.
        if (input) engine::DestroyImmediate(input->gameObject());
        Build([&] { Shape<Line>({0, 0, 0}, {10, 0, 0}); });
        input->BreakRange = 2;
        TraceEvents ev;
        ev.Watch(*input);
        Step();
        Down({0, 0});
        // The finger stays at x = 0, so the brush does not move and the distance between them is
        // exactly c.away: 2.01 is over the range of 2, 1.99 is not.
        MoveTo({0, c.away});
        EXPECT_EQ(ev.brake, c.breaks ? 1 : 0);
        EXPECT_EQ(input->dragStarted(), !c.breaks);
        Up();
    }
}

TEST_F(TraceFixture, ContinuingShapesFinishInOneDrag) {
    Build([&] {
        Shape<Line>({0, 0, 0}, {5, 0, 0});
        // The trailing true lets this line carry on the drag of the one before. The gap tests
        // leave it out, and there the drag ends with the first shape.
        Shape<Line>({5, 0, 0}, {10, 0, 0}, true);
    });
    TraceEvents ev;
    ev.Watch(*input);
    Step();
    Down({0, 0});
    // One move crosses the joint at x = 5: the first line is finished and the rest of the way, up
    // to x = 7, is walked on the second.
    MoveTo({7, 1});
    EXPECT_EQ(input->geometryIndex(), 1);
    ExpectAt(BrushAt(), {7, 0});
    MoveTo({12, 1});
    EXPECT_TRUE(input->finished());
    EXPECT_EQ(ev.order, (std::vector<std::string>{"start", "finish", "finish", "all"}));
}

TEST_F(TraceFixture, GapGlidesTheBrushWithoutDrawingAndNeedsANewPress) {
    auto* moverGo = engine::GameObject::Create("Mover");
    auto* mover = moverGo->AddComponent<TraceBrushMover>();
    mover->Speed = 2;
    Build([&] {
        Shape<Line>({0, 0, 0}, {5, 0, 0});
        Shape<Line>({5, 4, 0}, {0, 4, 0});
    });
    input->BrushMover = mover;
    TraceEvents ev;
    ev.Watch(*input);
    Step();
    Down({0, 0});
    MoveTo({5.5f, 1});
    EXPECT_EQ(ev.finish, 1);
    EXPECT_TRUE(mover->IsBusy());
    // -1 means that no finger holds the brush. The drag is given up at the gap even though finger
    // 0 is still down.
    EXPECT_EQ(input->fingerId(), -1);
    // 1 / Speed = 0.5 s whatever the length: a quarter of a second in, the brush is about half way.
    Step(15);
    // Half of the way from (5, 0) to (5, 4) is y = 2. A frame of the glide covers 4 * 2 / 60 =
    // 0.13 units, so the tolerance allows for about one frame more or less.
    EXPECT_NEAR(BrushAt().y, 2.f, 0.2f);
    EXPECT_FALSE(painter->CanDraw());
    // 35 frames in all, past the 30 that the glide takes. Drawing is off until the brush lands,
    // which keeps the gap unpainted.
    Step(20);
    EXPECT_FALSE(mover->IsBusy());
    ExpectAt(BrushAt(), {5, 4});
    EXPECT_TRUE(painter->CanDraw());
    // The old finger no longer drags; a new press on the brush does.
    MoveTo({2, 4});
    ExpectAt(BrushAt(), {5, 4});
    Up();
    int starts = ev.start;
    Down({5, 4}, 1);
    EXPECT_EQ(ev.start, starts + 1);
    // The second line runs from x = 5 down to 0, so moving left is forwards here.
    MoveTo({2, 5}, 1);
    ExpectAt(BrushAt(), {2, 4});
}

TEST_F(TraceFixture, GapWithoutMoverJumpsTheBrush) {
    Build([&] {
        Shape<Line>({0, 0, 0}, {5, 0, 0});
        Shape<Line>({5, 4, 0}, {0, 4, 0});
    });
    Step();
    Down({0, 0});
    // With no BrushMover set there is no glide to wait for: the brush is on the next shape's start
    // within this move, but the drag ends all the same.
    MoveTo({5.5f, 1});
    ExpectAt(BrushAt(), {5, 4});
    EXPECT_FALSE(input->dragStarted());
}

TEST_F(TraceFixture, LiftingOrTappingElsewhereCancels) {
    Build([&] { Shape<Line>({0, 0, 0}, {10, 0, 0}); });
    TraceEvents ev;
    ev.Watch(*input);
    Step();
    Down({0, 0});
    MoveTo({3, 1});
    Up();
    EXPECT_EQ(ev.cancel, 1);
    ExpectAt(BrushAt(), {3, 0}); // the brush stays; tracing resumes from here
    // Far from the brush at (3, 0), so no drag starts, yet lifting this finger still counts as a
    // cancel and takes the counter from 1 to 2.
    Down({-8, -8});
    EXPECT_FALSE(input->dragStarted());
    Up();
    EXPECT_EQ(ev.cancel, 2);
    Down({3, 0});
    MoveTo({6, 0});
    ExpectAt(BrushAt(), {6, 0});
}

TEST_F(TraceFixture, AMissedPressDoesNotBlockAnotherFinger) {
    Build([&] { Shape<Line>({0, 0, 0}, {10, 0, 0}); });
    TraceEvents ev;
    ev.Watch(*input);
    Step();
    Down({-8, 8}, 0); // off the brush, and kept down
    Down({0, 0}, 1);
    EXPECT_TRUE(input->dragStarted());
    EXPECT_EQ(input->fingerId(), 1);
    MoveTo({4, 1}, 1);
    ExpectAt(BrushAt(), {4, 0});
    // The stray finger lifting does not end the other finger's trace.
    Up(0);
    EXPECT_TRUE(input->dragStarted());
    EXPECT_EQ(ev.cancel, 0);
    Up(1);
    EXPECT_EQ(ev.cancel, 1);
}

TEST_F(TraceFixture, ProgressCountsWholeShapesBefore) {
    Build([&] {
        Shape<Line>({0, 0, 0}, {1, 0, 0});
        Shape<Line>({1, 0, 0}, {2, 0, 0}, true);
    });
    input->ConnectRadius = 0.05f;
    TraceEvents ev;
    ev.Watch(*input);
    Step();
    Down({0, 0});
    MoveTo({1.3f, 0.5f});
    EXPECT_EQ(input->geometryIndex(), 1);
    // Progress is counted in shapes, not in length: one whole shape plus 0.3 of the second, over
    // two shapes less a tiny amount, about 0.65.
    EXPECT_NEAR(ev.progress.back(), 1.3f / (2 - 1e-5f), 1e-4f);
    MoveTo({2.5f, 0.5f});
    // The same division with a full 2 on top would give about 1.000005, more than EXPECT_FLOAT_EQ
    // lets through, so the last value reported has to be 1 itself.
    EXPECT_FLOAT_EQ(ev.progress.back(), 1.f);
}

TEST_F(TraceFixture, AFingerFarAheadPullsTheBrushThroughEveryPointInOneStep) {
    Build([&] {
        auto* c = Shape<Curve>({0, 0, 0}, {6, 0, 0});
        c->StartTangent = {2, 0, 0};
        c->EndTangent = {4, 0, 0};
    });
    // The sum is 60, so there are 30 segments, and 30 segments have 31 points.
    ASSERT_EQ(container->SegmentsData[0].Points.size(), 31u); // (4 + 36 + 16 + 4) / 2 segments
    TraceEvents ev;
    ev.Watch(*input);
    Step();
    Down({0, 0});
    MoveTo({7, 1});
    EXPECT_TRUE(input->finished());
    // The move passes all the points but reports progress once, not once for each point.
    EXPECT_EQ(ev.progress.size(), 1u);
}

TEST_F(TraceFixture, ADotAfterAnotherShapeIsFinishedByOnePressOnIt) {
    // The dot's two points differ a little, so its step reads the finger: it must be in world units.
    Build([&] {
        Shape<Line>({0, 0, 0}, {1, 0, 0});
        Shape<Dot>({5, 5, 0}, {4.95f, 5, 0});
    });
    TraceEvents ev;
    ev.Watch(*input);
    Step();
    Down({0, 0});
    MoveTo({1.5f, 0});
    ExpectAt(BrushAt(), {5, 5}); // jumped to the dot
    Up();
    // The press alone finishes the dot; no MoveTo follows.
    Down({5, 5});
    EXPECT_TRUE(input->finished());
    EXPECT_EQ(ev.all, 1);
}

TEST_F(TraceFixture, BackwardWalksTowardsTheStart) {
    Build([&] { Shape<Line>({0, 0, 0}, {10, 0, 0}); });
    TraceEvents ev;
    ev.Watch(*input);
    Step();
    // Brings the figure to its end without a finger, so that there is something to walk back over.
    input->SetProgress(0, 1);
    input->SetBrushPosition();
    EXPECT_TRUE(input->finished());
    input->MoveDirection = TraceInput::Move::Backward;
    Step();
    EXPECT_FALSE(input->finished()); // switching direction re-opens the figure
    Down({10, 0});
    MoveTo({6, 1});
    ExpectAt(BrushAt(), {6, 0});
    MoveTo({-1, 1});
    EXPECT_TRUE(input->finished());
    // A single "all" in the whole test, although the figure was finished twice, first through
    // SetProgress and then by the drag.
    EXPECT_EQ(ev.all, 1);
}

TEST_F(TraceFixture, GameManagerTurnsTraceEventsIntoGameEvents) {
    Build([&] { Shape<Line>({0, 0, 0}, {10, 0, 0}); });
    auto* mgrGo = engine::GameObject::Create("Manager");
    auto* mgr = mgrGo->AddComponent<RyxBase::Core::GameTemplates::Tracing::TracingGameManager>();
    mgr->_traceInput = input;
    std::vector<std::string> got;
    mgr->OnTraceStart.AddListener([&] { got.push_back("trace-start"); });
    mgr->OnPointerDown.AddListener([&] { got.push_back("down"); });
    mgr->OnPointerUp.AddListener([&] { got.push_back("up"); });
    mgr->OnTraceComplete.AddListener([&] { got.push_back("complete"); });
    Step();
    Down({0, 0});
    MoveTo({5, 0});
    Up();
    Down({5, 0});
    MoveTo({11, 0});
    // The first press gives "trace-start" and no "down"; only the press that resumes the trace
    // gives "down". Lifting midway gives "up", and the last move completes the line with the
    // finger still on the screen, so no second "up" follows.
    EXPECT_EQ(got, (std::vector<std::string>{"trace-start", "up", "down", "complete"}));
    mgr->BrushObject_OnPointerUp();
    EXPECT_EQ(input->BreakRange, 0);
    mgr->BrushObject_OnPointerDown();
    EXPECT_EQ(input->BreakRange, -1);
    mgrGo->SetActive(false);
    got.clear();
    // A cancel gave "up" earlier in this test. With the manager inactive the same event must not
    // reach it.
    input->OnGeometryCancel.Invoke(nullptr);
    EXPECT_TRUE(got.empty());
}

TEST_F(TraceFixture, BadSetupIsLoggedAndAbsorbed) {
    engine::LogCapture log;
    // Set wrong before the first Step, since the camera is checked and corrected during start-up.
    camera->orthographic = false;
    Build([] {}); // a figure without shapes
    Step();
    EXPECT_TRUE(log.Contains("Camera should be orthographic! Fixing it..."));
    EXPECT_TRUE(camera->orthographic);
    Down({0, 0});
    MoveTo({3, 0});
    EXPECT_TRUE(log.Contains("Can't find segments data!"));
    ExpectAt(BrushAt(), {0, 0});
    Up();
}

TEST_F(TraceFixture, BrushTurnsToFollowThePathAndTheGlide) {
    auto* mover = engine::GameObject::Create("Mover")->AddComponent<TraceBrushMover>();
    mover->Speed = 2;
    Build([&] {
        Shape<Line>({0, 0, 0}, {0, 5, 0});
        Shape<Line>({4, 5, 0}, {8, 5, 0});
    });
    painter->SetBrushAngleFollowPath = true;
    painter->BrushAngleOffset = 90;
    input->BrushMover = mover;
    Step();
    // From the next point back to the current one: straight down, -90 degrees, plus the art's offset.
    EXPECT_NEAR(brush->transform()->localEulerAngles().z, 0, 1e-3f);
    Down({0, 0});
    MoveTo({0.3f, 2});
    EXPECT_NEAR(brush->transform()->localEulerAngles().z, 0, 1e-3f);
    // Goes past the line's end at y = 5, which finishes it and starts the glide to (4, 5).
    MoveTo({0.3f, 5.5f});
    ASSERT_TRUE(mover->IsBusy());
    // The glide turns the brush from 0 to the second line's angle (180 + 90 = 270, i.e. -90) on the way.
    EXPECT_TRUE(mover->FollowPath);
    Step(30);
    EXPECT_FALSE(mover->IsBusy());
    float z = brush->transform()->localEulerAngles().z;
    // Adding 360 before the remainder makes -90 and 270 the same angle, so either form of the
    // result passes.
    EXPECT_NEAR(std::fmod(z + 360.f, 360.f), 270.f, 1e-2f);
}
