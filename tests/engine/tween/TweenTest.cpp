/*
 * Runs tweens inside a real engine in fixed time steps and compares transforms, plain values,
 * callback counts and handle states with numbers worked out by hand. A test builds a tween with
 * chained setters, advances the engine by a known number of frames, then reads the result, so the
 * frame count and step size together say how far the tween should be. Most expectations sit on a
 * frame boundary: one frame short of the end, the end itself, or half a step in between. Tweens
 * stay in the engine's manager until they complete, are killed or lose their object, and handles
 * kept by the tests must cope with that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
// The engine is a member, so it exists before SetUp creates the first object, and gtest builds a
// new fixture for each test. Callbacks made by Logged hold this fixture's address and write to its
// log.
struct TweenTest : ::testing::Test {
    Engine engine;
    GameObject* go = nullptr;
    Transform* tr = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        go = GameObject::Create("mover");
        tr = go->transform();
    }
    // Adds every callback of `t`, each writing its name to the log.
    template <class H>
    H Logged(H t, const std::string& name = "") {
        // A name becomes a prefix, so "a" logs "a.kill", while an empty name logs plain "kill".
        // The lambdas copy the prefix because they run long after this function has returned.
        auto p = name.empty() ? std::string() : name + ".";
        return t.OnStart([this, p] { log.push_back(p + "start"); })
            .OnStepComplete([this, p] { log.push_back(p + "step"); })
            .OnComplete([this, p] { log.push_back(p + "complete"); })
            .OnKill([this, p] { log.push_back(p + "kill"); });
    }
};

struct TimingCase {
    float dt;
    float delay;
    float duration;
};
} // namespace

TEST_F(TweenTest, EndsExactlyAtDelayPlusDurationOfSteppedTime) {
    // The cases mix two step sizes with and without a delay, because 1/60 and 0.02 have no exact
    // float form and their sums drift. They last 50, 75, 60, 45 and 20 frames.
    const TimingCase cases[] = {{0.02f, 0.f, 1.f}, {0.02f, 0.5f, 1.f}, {1.f / 60.f, 0.f, 1.f}, {1.f / 60.f, 0.25f, 0.5f}, {0.02f, 0.1f, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " delay " << c.delay << " duration " << c.duration);
        tr->SetPosition({0, 0, 0});
        // With dt 0.02, delay 0.5 and duration 1, the tween completes on frame 75 and reports 51
        // updates: 50 of play plus the frame that ends the delay.
        int updates = 0, completes = 0;
        float completedAt = -1;
        float start = Time::time();
        auto t = DoMove(tr, {10, 0, 0}, c.duration).SetDelay(c.delay).SetEase(Ease::Linear)
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { ++completes; completedAt = Time::time() - start; });
        // Rounds instead of truncating, since a float quotient a hair under 75 would otherwise
        // become 74 and shift both checks by a frame.
        const int frames = static_cast<int>(std::lround((c.delay + c.duration) / c.dt));
        // Stops one frame short, so that completing a frame early fails here and completing a
        // frame late fails after the next step.
        engine.RunFrames(frames - 1, c.dt);
        EXPECT_EQ(completes, 0);
        EXPECT_LT(tr->position().x, 10.f);
        EXPECT_TRUE(t.IsPlaying());
        engine.Step(c.dt);
        EXPECT_EQ(completes, 1);
        EXPECT_NEAR(completedAt, c.delay + c.duration, 1e-4f);
        EXPECT_EQ(tr->position().x, 10.f); // written exactly, not approximately
        // One update a frame of play; the frame a delay ends on starts the tween and is one too.
        EXPECT_EQ(updates, static_cast<int>(std::lround(c.duration / c.dt)) + (c.delay > 0 ? 1 : 0));
        EXPECT_FALSE(t.IsActive()); // auto-killed
        // One more frame shows that a finished tween does not report completion twice.
        engine.Step(c.dt);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, ValuesFollowTheEaseDuringPlay) {
    DoLocalMoveX(tr, 4, 1.f).SetEase(Ease::InQuad);
    // 25 frames of 0.02 are half the duration, and InQuad(0.5) is 0.25, so x is a quarter of 4.
    engine.RunFrames(25, 0.02f);
    EXPECT_NEAR(tr->localPosition().x, 4 * 0.25f, 1e-4f);
    // Scale starts at 1 and gains 2. OutQuad(0.5) is 0.75, which gives 2.5 at half time.
    DoScale(tr, 3.f, 1.f); // default ease: OutQuad
    engine.RunFrames(25, 0.02f);
    EXPECT_NEAR(tr->localScale().x, 1 + 2 * 0.75f, 1e-4f);
    EXPECT_NEAR(tr->localScale().z, 1 + 2 * 0.75f, 1e-4f);
}

TEST_F(TweenTest, CallbackOrderAndStartAfterDelay) {
    int updates = 0;
    bool startSawDelayDone = false;
    float startTime = -1;
    // The second OnStart takes the place of the one Logged set, which is why the log holds a
    // single "start" and the lambda has to write it itself.
    Logged(DoMoveY(tr, 5, 0.1f).SetDelay(0.2f)).OnStart([&] { log.push_back("start"); startSawDelayDone = Time::time() >= 0.2f - 1e-4f; startTime = Time::time(); })
        .OnUpdate([&] { ++updates; });
    // Nine frames reach 0.18 s, still inside the 0.2 s delay, so no callback may have run. The
    // tenth frame ends the delay.
    engine.RunFrames(9, 0.02f);
    EXPECT_TRUE(log.empty());
    engine.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(startSawDelayDone);
    engine.RunFrames(5, 0.02f);
    // On the last frame the order is step, complete, kill: the loop end is reported before the
    // whole tween's end, and the auto-kill comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 6); // the start frame and five of play
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextUpdate) {
    bool done = false;
    // Even with no duration, nothing is written and no callback runs inside the call that makes
    // the tween. Both wait for the next frame, so code that chains setters after creation still
    // has time to do so.
    DoMove(tr, {3, 3, 0}, 0).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(tr->position(), Vec3{});
    engine.Step(0.02f);
    EXPECT_TRUE(done);
    EXPECT_EQ(tr->position(), (Vec3{3, 3, 0}));
}

namespace {
// Starts a tween from its Update on the frame it is told to.
struct Starter : Component {
    int atFrame = -1;
    Tween made;
    void Update() override {
        // Making the tween inside a component's Update puts its creation in the middle of a frame,
        // not between frames as in the other tests.
        if (Time::frameCount() == atFrame) made = DoLocalMoveX(transform(), 1, 0.1f).SetEase(Ease::Linear);
    }
};
} // namespace

TEST_F(TweenTest, TweenMadeDuringAFrameCountsFromThatFramesTime) {
    auto* s = go->AddComponent<Starter>();
    s->atFrame = 3;
    engine.RunFrames(3, 0.02f);
    ASSERT_TRUE(s->made);
    EXPECT_EQ(tr->localPosition().x, 0.f); // no time has passed for it yet
    // Four frames after the one that made it, 0.08 s of 0.1 s have passed, so x is 0.8. Counting
    // the creating frame as well would already give 1 here.
    engine.RunFrames(4, 0.02f);
    EXPECT_TRUE(s->made.IsPlaying());
    EXPECT_NEAR(tr->localPosition().x, 0.8f, 1e-4f);
    engine.Step(0.02f);
    // IsComplete still answers true here, although the default auto-kill has already ended the
    // tween.
    EXPECT_TRUE(s->made.IsComplete());
    EXPECT_EQ(tr->localPosition().x, 1.f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        // The value is read on the very frame a loop ends, so Restart shows 1 there and not the 0
        // that its next loop begins from.
        std::vector<float> atLoopEnds; // x at the end of loops 1, 2, 3
        float middleOfLoop2;
    };
    const Case cases[] = {
        {LoopType::Restart, {1, 1, 1}, 0.5f},
        {LoopType::Yoyo, {1, 0, 1}, 0.5f},
        {LoopType::Incremental, {1, 2, 3}, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The tween starts from the current position, so what the previous case left behind must
        // be cleared first.
        tr->SetLocalPosition({0, 0, 0});
        int steps = 0;
        auto t = DoLocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
        engine.RunFrames(25, 0.02f);
        EXPECT_FLOAT_EQ(tr->localPosition().x, c.atLoopEnds[0]);
        // Loop 2 is 0.25 s in after twelve frames and a half step (0.24 + 0.01). The half step and
        // twelve frames further down bring it to its end at 0.5 s.
        engine.RunFrames(12, 0.02f);
        engine.Step(0.01f);
        EXPECT_NEAR(tr->localPosition().x, c.middleOfLoop2, 1e-4f);
        engine.Step(0.01f);
        engine.RunFrames(12, 0.02f);
        EXPECT_FLOAT_EQ(tr->localPosition().x, c.atLoopEnds[1]);
        EXPECT_EQ(steps, 2);
        EXPECT_TRUE(t.IsPlaying());
        engine.RunFrames(25, 0.02f);
        EXPECT_FLOAT_EQ(tr->localPosition().x, c.atLoopEnds[2]);
        // The last loop reports a step too, so three loops give three steps and not two.
        EXPECT_EQ(steps, 3);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, YoyoRunsTheEaseBackwards) {
    DoLocalMoveX(tr, 1, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    // 62 frames and a half step make 1.25 s, which is 0.25 s into the way back. Easing the return
    // as a fresh forward run would give 1 - InQuad(0.25) = 0.9375 instead of 0.5625.
    engine.RunFrames(50 + 12, 0.02f);
    engine.Step(0.01f);
    // Going back, the time mirrors: a quarter of the way back the value is InQuad(0.75).
    EXPECT_NEAR(tr->localPosition().x, 0.5625f, 1e-4f);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCompleteIgnoresThem) {
    int completes = 0, steps = 0;
    auto t = DoLocalMoveX(tr, 1, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; }).OnStepComplete([&] { ++steps; });
    engine.RunFrames(100, 0.02f);
    // 100 frames are 2 s, which hold 20 loops of 0.1 s.
    EXPECT_EQ(steps, 20);
    // An endless tween has no final value to jump to, so Complete leaves it playing and calls
    // nothing.
    t.Complete();
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(Tweens::TotalPlaying(), 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
    Time::SetTimeScale(0);
    auto scaled = DoLocalMoveX(tr, 1, 0.5f);
    auto* other = GameObject::Create("other")->transform();
    // SetUpdate(true) makes this tween count unscaled time, so it finishes its 0.5 s while the
    // other has not moved.
    auto unscaled = DoLocalMoveX(other, 1, 0.5f).SetUpdate(true);
    engine.RunFrames(25, 0.02f);
    EXPECT_EQ(tr->localPosition().x, 0.f);
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_EQ(other->localPosition().x, 1.f);
    EXPECT_TRUE(unscaled.IsComplete());
    Time::SetTimeScale(2);
    // At scale 2 a frame counts as 0.04 s, so 13 frames give 0.52 s and cover the 0.5 s duration.
    // Twelve would stop at 0.48.
    engine.RunFrames(13, 0.02f);
    EXPECT_EQ(tr->localPosition().x, 1.f);
}

TEST_F(TweenTest, LocalRotateTakesTheShortWayAcrossZero) {
    tr->SetLocalEulerAngles({0, 0, 350});
    DoLocalRotate(tr, {0, 0, 10}, 1.f).SetEase(Ease::Linear);
    engine.RunFrames(12, 0.02f);
    engine.Step(0.01f);
    EXPECT_NEAR(tr->localEulerAngles().z, 355.f, 1e-3f); // a quarter of +20, not of -340
    engine.RunFrames(12, 0.02f);
    engine.Step(0.01f);
    // Half way lies on the wrap itself, where the angle may read as about 0 or just under 360.
    // DeltaAngle treats both as the same.
    EXPECT_NEAR(mathf::DeltaAngle(0, tr->localEulerAngles().z), 0.f, 1e-3f);
    engine.RunFrames(25, 0.02f);
    EXPECT_EQ(tr->localEulerAngles().z, 10.f);

    auto* world = GameObject::Create("w")->transform();
    world->SetEulerAngles({0, 0, 10});
    // The same rule for world angles in the other direction: from 10 to 350 is -20, so a quarter
    // of the way is 5.
    DoRotate(world, {0, 0, 350}, 1.f).SetEase(Ease::Linear);
    engine.RunFrames(12, 0.02f);
    engine.Step(0.01f);
    EXPECT_NEAR(mathf::DeltaAngle(0, world->eulerAngles().z), 5.f, 1e-2f);

    auto* spin = GameObject::Create("s")->transform();
    // FastBeyond360 takes the 720 literally as two full turns. Half way the local angle reads 360,
    // not 0.
    DoLocalRotate(spin, {0, 0, 720}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    engine.RunFrames(25, 0.02f);
    EXPECT_NEAR(spin->localEulerAngles().z, 360.f, 1e-2f);
}

TEST_F(TweenTest, RelativeAndFrom) {
    tr->SetLocalPosition({1, 1, 0});
    // SetRelative adds the end value to the start, so (2, 0, 0) from (1, 1, 0) ends at (3, 1, 0).
    DoLocalMove(tr, {2, 0, 0}, 0.2f).SetRelative();
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(tr->localPosition(), (Vec3{3, 1, 0}));

    // From: the end value is applied at once and the tween runs back to where the object was.
    tr->SetLocalScale({2, 2, 2});
    DoScale(tr, 0.5f, 0.2f).SetEase(Ease::Linear).From();
    EXPECT_EQ(tr->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    engine.RunFrames(5, 0.02f);
    // The tween runs from 0.5 up to the old scale of 2, so half of the 1.5 between them gives
    // 1.25.
    EXPECT_NEAR(tr->localScale().x, 0.5f + 1.5f * 0.5f, 1e-4f);
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(tr->localScale(), (Vec3{2, 2, 2}));

    // From an explicit value, relative to now.
    DoLocalMoveY(tr, 9, 0.2f).From(-1.f).SetEase(Ease::Linear);
    // The value given to From takes the place of the 9. The tween runs from -1 to 1, where the
    // relative move above left y.
    EXPECT_EQ(tr->localPosition().y, -1.f);
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(tr->localPosition().y, 1.f);
    LogCapture capture;
    // This tween animates a single float, so a Vec3 start does not fit it and is reported in the
    // log.
    DoLocalMoveY(tr, 9, 0.2f).From(Vec3{});
    EXPECT_TRUE(capture.Contains("another type"));
}

TEST_F(TweenTest, KillByTargetAndIdWithAndWithoutCompleting) {
    auto* other = GameObject::Create("other")->transform();
    Logged(DoLocalMoveX(tr, 1, 1), "a");
    Logged(DoScale(tr, 2, 1), "b").SetId(7);
    Logged(DoLocalMoveX(other, 1, 1), "c").SetId("fly");
    engine.RunFrames(5, 0.02f);
    // Drops the start entries of the five frames, so that the comparisons below see just what the
    // kills write.
    log.clear();
    EXPECT_TRUE(Tweens::IsTweening(tr));
    // Kill returns how many tweens it ended. The kill callbacks come in order of creation, and no
    // step or complete is reported without the second argument.
    EXPECT_EQ(Tweens::Kill(tr), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.kill", "b.kill"}));
    EXPECT_FALSE(Tweens::IsTweening(tr));
    EXPECT_LT(tr->localPosition().x, 1.f);
    EXPECT_EQ(Tweens::Kill(7), 0); // already gone
    log.clear();
    // Passing true jumps to the end value first. Complete is then reported before kill, but no
    // step.
    EXPECT_EQ(Tweens::Kill("fly", true), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.complete", "c.kill"}));
    EXPECT_EQ(other->localPosition().x, 1.f);
    EXPECT_EQ(Tweens::TotalPlaying(), 0);

    Logged(DoLocalMoveY(tr, 4, 1), "d").SetId(3);
    log.clear();
    EXPECT_EQ(Tweens::Kill(3, true), 1);
    EXPECT_EQ(tr->localPosition().y, 4.f);
    // This tween never had a frame, so completing it has to report its start first. A listener
    // therefore does not hear complete without start.
    EXPECT_EQ(log, (std::vector<std::string>{"d.start", "d.complete", "d.kill"}));
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently) {
    int calls = 0;
    auto count = [&] { ++calls; };
    // The child belongs to the object destroyed below, so its tween must end along with the
    // parent's own punch tween.
    auto* child = GameObject::Create("child", tr)->transform();
    auto t = DoMove(child, {5, 0, 0}, 1).OnUpdate(count).OnComplete(count).OnKill(count);
    auto p = DoPunchScale(tr, {1, 1, 1}, 1).OnComplete(count).OnKill(count);
    engine.RunFrames(10, 0.02f);
    int before = calls;
    Destroy(go);
    // Destroy waits for the end of the frame, so the move tween gets one last OnUpdate. The punch
    // tween has no OnUpdate and adds nothing to the count.
    engine.Step(0.02f); // destroyed at the end of this frame
    int afterDestroyFrame = calls;
    // 60 frames are 1.2 s, longer than either tween, so one that had survived would have reached
    // its OnComplete by now.
    engine.RunFrames(60, 0.02f);
    EXPECT_EQ(calls, afterDestroyFrame);
    EXPECT_EQ(afterDestroyFrame, before + 1); // only that frame's OnUpdate
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(p.IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
    // Controls on a dead tween are harmless.
    t.Complete();
    t.Kill(true);
    t.Restart();
    t.Goto(0.5f);
    EXPECT_EQ(calls, afterDestroyFrame);
}

TEST_F(TweenTest, RetargetedTransformTweenStillDiesWithItsTransform) {
    auto* holder = GameObject::Create("holder");
    // SetTarget changes what IsTweening matches, but the tween still writes to the transform and
    // stays tied to its life. The holder lives on here, so its survival must not keep the tween
    // going.
    auto t = DoLocalMoveX(tr, 1, 1).SetTarget(holder);
    engine.RunFrames(5, 0.02f);
    EXPECT_TRUE(Tweens::IsTweening(holder));
    EXPECT_FALSE(Tweens::IsTweening(tr));
    DestroyImmediate(go);
    engine.RunFrames(5, 0.02f); // would write to the dead transform otherwise
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(holder));
}

TEST_F(TweenTest, CallbackThatDestroysTheTargetStopsTheTween) {
    int completes = 0;
    // The object goes away at the end of the first loop, from inside the tween's own callback. 20
    // frames are 0.4 s, enough for the three loops, so a tween that kept running would report
    // completion.
    DoLocalMoveX(tr, 1, 0.1f).SetLoops(3).OnStepComplete([this] { DestroyImmediate(go); }).OnComplete([&] { ++completes; });
    engine.RunFrames(20, 0.02f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, PauseRestartGotoAndComplete) {
    // Without auto-kill the tween stays in the manager after Complete, which is what lets Restart
    // work further down.
    auto t = DoLocalMoveX(tr, 1, 1.f).SetEase(Ease::Linear).SetAutoKill(false);
    engine.RunFrames(10, 0.02f);
    t.Pause();
    engine.RunFrames(10, 0.02f);
    EXPECT_NEAR(tr->localPosition().x, 0.2f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    EXPECT_TRUE(Tweens::IsTweening(tr));
    // With true as the second argument only playing tweens count, so the paused one is left out.
    EXPECT_FALSE(Tweens::IsTweening(tr, true));
    t.Play();
    engine.RunFrames(10, 0.02f);
    // Ten frames before the pause and ten after make 0.4 s. The paused frames do not count.
    EXPECT_NEAR(t.Elapsed(), 0.4f, 1e-4f);
    t.Goto(0.75f);
    EXPECT_NEAR(tr->localPosition().x, 0.75f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying()); // Goto pauses unless asked to play
    t.Complete();
    EXPECT_EQ(tr->localPosition().x, 1.f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive()); // no auto-kill
    t.Restart();
    // Restart writes the start value at once and plays again, although Goto had paused the tween.
    EXPECT_EQ(tr->localPosition().x, 0.f);
    engine.RunFrames(25, 0.02f);
    EXPECT_NEAR(tr->localPosition().x, 0.5f, 1e-4f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensWhileTheManagerRuns) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    // The handles are declared before the lambda that captures them by reference, because it uses
    // second and assigns chained only when it runs, frames later.
    Tween second, chained;
    int secondCalls = 0;
    // Completes on frame 5, while the manager is going through its tweens. It kills two others and
    // adds one, so the manager must tolerate its set changing under it.
    DoLocalMoveX(a, 1, 0.1f).OnComplete([&] {
        second.Kill();
        Tweens::Kill(b);
        chained = DoLocalMoveY(a, 2, 0.1f).SetEase(Ease::Linear);
    });
    second = DoLocalMoveZ(a, 1, 1).OnUpdate([&] { ++secondCalls; });
    DoLocalMoveX(b, 1, 1);
    engine.RunFrames(5, 0.02f);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(b));
    ASSERT_TRUE(chained.IsActive());
    EXPECT_EQ(a->localPosition().y, 0.f); // starts on the next frame
    int calls = secondCalls;
    // The chained tween lasts 0.1 s and gets its first time on the frame after its creation, so
    // these five frames finish it exactly.
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(secondCalls, calls);
    EXPECT_EQ(a->localPosition().y, 2.f);
    EXPECT_EQ(Tweens::KillAll(), 0);
}

TEST_F(TweenTest, KillAllFromACallbackIsSafe) {
    int completes = 0;
    // Durations run from 0.1 to 0.5 s, and ten frames cover 0.2 s, so time alone would finish two
    // of the five. The nested KillAll calls must complete the others without completing any tween
    // twice.
    for (int i = 0; i < 5; ++i) DoLocalMoveX(GameObject::Create("o")->transform(), 1, 0.1f * (i + 1)).OnComplete([&] {
        ++completes;
        Tweens::KillAll(true);
    });
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(completes, 5); // the first completes, and completes the rest
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture capture;
    // The exception must not leave the frame loop. Its text goes to the log and the tween still
    // reaches its end value.
    auto t = DoLocalMoveX(tr, 1, 0.1f).OnStart([] { throw std::runtime_error("boom"); });
    engine.RunFrames(5, 0.02f);
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(tr->localPosition().x, 1.f);
}

TEST_F(TweenTest, GenericToColorFadeAndText) {
    float f = 0;
    Vec2 v2{};
    Color c = Color::White();
    std::string text;
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 2.f, 0.2f).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{1, 2}, 0.2f);
    // The colour tween writes the whole of c, alpha included, and the fade below then writes alpha
    // again. The fade wins because it was made later and is updated later. The other way round,
    // alpha would stay at 1.
    DoColor([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0, 0, 1}, 0.2f).SetEase(Ease::Linear);
    DoFade([&] { return c.a; }, [&](float a) { c.a = a; }, 0.f, 0.2f).SetEase(Ease::Linear);
    DoText([&](const std::string& s) { text = s; }, "h\xC3\xA9llo", 0.2f); // 5 characters, 6 bytes
    engine.RunFrames(5, 0.02f);
    EXPECT_NEAR(f, 1.f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    // Half of 5 characters is 2.5, cut to 2, which take 3 bytes. The default OutQuad would show 3
    // (0.75 * 5 = 3.75), so text runs evenly when no ease is set.
    EXPECT_EQ(text, "h\xC3\xA9"); // never half a character
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(f, 2.f);
    EXPECT_EQ(v2, (Vec2{1, 2}));
    EXPECT_EQ(c, (Color{1, 0, 0, 0}));
    EXPECT_EQ(text, "h\xC3\xA9llo");
}

TEST_F(TweenTest, BoundToOwnerThroughSetTarget) {
    float f = 0;
    auto* owner = GameObject::Create("owner");
    int calls = 0;
    // A tween on plain getters and setters has no object of its own. SetTarget ties its life to
    // the owner, and it then dies without calling OnKill, as a transform's tween does.
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 1.f, 1.f).SetTarget(owner).OnKill([&] { ++calls; });
    engine.RunFrames(5, 0.02f);
    EXPECT_TRUE(Tweens::IsTweening(owner));
    DestroyImmediate(owner);
    float frozen = f;
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(f, frozen);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, PunchShakeJumpAndPathEndWhereTheyShould) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    auto* c = GameObject::Create("c")->transform();
    auto* d = GameObject::Create("d")->transform();
    a->SetLocalScale({1, 1, 1});
    b->SetLocalPosition({1, 1, 0});
    DoPunchScale(a, {0.3f, 0.3f, 0.3f}, 0.5f, 10, 1).SetEase(Ease::Linear);
    DoShakePosition(b, 0.5f, 0.5f);
    DoJump(c, {4, 0, 0}, 2, 2, 0.5f).SetEase(Ease::Linear);
    DoPath(d, {{1, 0, 0}, {1, 1, 0}}, 0.5f, PathType::Linear).SetEase(Ease::Linear);
    float maxScale = 1, maxShake = 0;
    // 24 frames stop at 0.48 of 0.5 s. The step after the loop ends all four tweens together.
    for (int i = 0; i < 24; ++i) {
        engine.Step(0.02f);
        maxScale = std::max(maxScale, a->localScale().x);
        maxShake = std::max(maxShake, Vec3::Distance(b->localPosition(), {1, 1, 0}));
        // i == 5 is after six steps: 0.12 s, or 0.24 of the duration.
        if (i == 5) { EXPECT_NEAR(c->position().y, 2 * JumpArc(0.24f, 2), 1e-4f); }
        // After 13 steps the path is at 0.52 of its length of 2, just past the corner, so x has
        // reached 1.
        if (i == 12) { EXPECT_NEAR(d->position().x, 1.f, 1e-4f); }
    }
    // The lower bounds prove that something moved. Punch and shake end where they began, so the
    // end checks alone would pass without any motion.
    EXPECT_GT(maxScale, 1.2f);
    EXPECT_LE(maxScale, 1.3f + 1e-5f);
    EXPECT_GT(maxShake, 0.1f);
    // A shake of 0.5 on both x and y can reach 0.5 * sqrt(2), about 0.707, along the diagonal.
    EXPECT_LE(maxShake, 0.5f * 1.4143f);
    engine.Step(0.02f);
    EXPECT_EQ(a->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(b->localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(c->position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(d->position(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, PunchRotationAndQuaternionRotation) {
    DoPunchRotation(tr, {0, 0, 15}, 0.5f, 10, 5).SetEase(Ease::InOutSine);
    float maxZ = 0;
    for (int i = 0; i < 25; ++i) {
        engine.Step(0.02f);
        // DeltaAngle gives a signed angle, so a swing to the other side counts as negative and not
        // as something near 360.
        maxZ = std::max(maxZ, mathf::DeltaAngle(0, tr->localEulerAngles().z));
    }
    EXPECT_GT(maxZ, 5.f);
    EXPECT_EQ(tr->localEulerAngles().z, 0.f);
    auto* q = GameObject::Create("q")->transform();
    DoRotateQuaternion(q, Quat::Euler(0, 0, 90), 0.5f).SetEase(Ease::Linear);
    engine.RunFrames(12, 0.02f);
    engine.Step(0.01f);
    EXPECT_NEAR(q->eulerAngles().z, 45.f, 0.05f);
}

TEST_F(TweenTest, NullOrDeadTransformGivesAnEmptyHandle) {
    LogCapture capture;
    // The setters must accept an empty handle, because callers chain them without checking whether
    // the tween could be made.
    auto t = DoMove(nullptr, {1, 1, 1}, 1).SetEase(Ease::OutBack).OnComplete([] {});
    EXPECT_FALSE(t);
    EXPECT_FALSE(t.IsActive());
    t.Kill();
    EXPECT_TRUE(capture.Contains("missing transform"));
}

TEST_F(TweenTest, DelayedCallAndDefaults) {
    bool called = false;
    Tweens::DelayedCall(0.1f, [&] { called = true; });
    engine.RunFrames(4, 0.02f);
    EXPECT_FALSE(called);
    engine.Step(0.02f);
    EXPECT_TRUE(called);
    Tweens::SetDefaultEase(Ease::Linear);
    DoLocalMoveX(tr, 1, 1);
    // At half time Linear gives 0.5 where the usual OutQuad would give 0.75, so this shows that
    // the new default is used.
    engine.RunFrames(25, 0.02f);
    EXPECT_NEAR(tr->localPosition().x, 0.5f, 1e-4f);
}

TEST(TweenEngineTest, TweensDoNotSurviveIntoTheNextEngine) {
    int calls = 0;
    // Declared outside the block so that the handle outlives the engine that owns its tween.
    Tween old;
    {
        Engine first;
        auto* t = GameObject::Create("x")->transform();
        Tweens::SetDefaultEase(Ease::Linear);
        old = DoLocalMoveX(t, 1, 1).OnUpdate([&] { ++calls; }).OnKill([&] { ++calls; });
        first.RunFrames(3, 0.02f);
    }
    // Three updates and no more: shutting the engine down ends the tween without calling its
    // OnKill.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(old.IsActive());
    Engine second;
    EXPECT_EQ(Tweens::TotalActive(), 0);
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad); // defaults are per engine
    auto* t = GameObject::Create("y")->transform();
    auto fresh = DoLocalMoveX(t, 1, 0.1f);
    second.RunFrames(5, 0.02f);
    EXPECT_EQ(t->localPosition().x, 1.f);
    EXPECT_EQ(calls, 3);
    // A handle from the first engine stays dead in the second, so Restart does not bring its
    // callbacks back.
    old.Restart();
    second.RunFrames(5, 0.02f);
    EXPECT_EQ(calls, 3);
}

TEST_F(TweenTest, CustomCurveReplacesTheEase) {
    // A step curve: nothing for the first half, then all of it.
    DoLocalMoveX(tr, 2, 1.f).SetEase([](float t) { return t < 0.5f ? 0.f : 1.f; });
    // Checks at 0.48 and 0.52 s avoid the jump at 0.5, where the summed float time could fall on
    // either side.
    engine.RunFrames(24, 0.02f);
    EXPECT_EQ(tr->localPosition().x, 0.f);
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(tr->localPosition().x, 2.f);
    // Setting a named ease afterwards drops the curve.
    auto* o = GameObject::Create("o")->transform();
    DoLocalMoveX(o, 1, 1.f).SetEase([](float) { return 0.f; }).SetEase(Ease::Linear);
    engine.RunFrames(25, 0.02f);
    EXPECT_NEAR(o->localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, HalfTurnAsQuaternionPassesThrough270BothWays) {
    // Euler(0, 180, 0) has a w of about -4e-8, so the short way from and to identity runs through 270.
    DoRotateQuaternion(tr, Quat::Euler(0, 180, 0), 1.f).SetEase(Ease::Linear);
    engine.RunFrames(25, 0.02f);
    EXPECT_NEAR(tr->eulerAngles().y, 270.f, 0.5f);
    engine.RunFrames(25, 0.02f);
    // Compares by the angle between the rotations, since one rotation can be written as more than
    // one quaternion or set of Euler angles.
    EXPECT_NEAR(Quat::Angle(tr->rotation(), Quat::Euler(0, 180, 0)), 0.f, 0.01f);
    DoRotateQuaternion(tr, Quat::Identity(), 1.f).SetEase(Ease::Linear);
    engine.RunFrames(25, 0.02f);
    EXPECT_NEAR(tr->eulerAngles().y, 270.f, 0.5f);
}

TEST_F(TweenTest, RestartFromOnCompleteKeepsTheTweenAlive) {
    int completes = 0;
    // Declared apart from its assignment so that the callback can capture the handle by reference
    // and use it later.
    Tween t;
    t = DoLocalMoveX(tr, 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
        // Restarting here must cancel the auto-kill that would follow OnComplete. The tween
        // completes on frames 5, 10 and 15, and the third time nothing restarts it.
        if (++completes < 3) t.Restart();
    });
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(tr->localPosition().x, 0.f); // restarted from its start
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(t.IsActive()); // the last completion auto-kills it
}
