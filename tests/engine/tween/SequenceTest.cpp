/*
 * Drives tween sequences through a real engine in small fixed steps and checks where the objects
 * are and which callbacks have run. Callbacks append names to one shared log, so comparing the log
 * proves the order of events as well as their number. The default ease is set to linear, which
 * lets expected positions be worked out as simple fractions of elapsed time. Time moves only when
 * a test steps the engine, so state between steps can be checked exactly.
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
struct SequenceTest : ::testing::Test {
    Engine engine;
    Transform* a = nullptr;
    Transform* b = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        a = GameObject::Create("a")->transform();
        b = GameObject::Create("b")->transform();
        Tweens::SetDefaultEase(Ease::Linear);
    }
    // The text is copied into the callback because it runs long after this call returns. The
    // callback also holds the fixture pointer, so it must not run once the fixture is gone.
    Tween::Callback Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    // One name gives two log entries: "ax" becomes "ax.start" and "ax.complete".
    Tween Noted(Tween t, const std::string& name) {
        return t.OnStart(Note(name + ".start")).OnComplete(Note(name + ".complete"));
    }
};
} // namespace

// The timeline built here: ax runs 0 to 0.2, by joins it at 0 and ends at 0.1, as is inserted from
// 0.1 to 0.15, bx runs 0.2 to 0.4, and the interval stretches the end to 0.5. Insert and
// InsertCallback take absolute times, so they do not move what Append adds next.
TEST_F(SequenceTest, AppendJoinInsertAndCallbacksRunInTimelineOrder) {
    auto s = Sequence::Create();
    s.AppendCallback(Note("cb@0"))
        .Append(Noted(DoLocalMoveX(a, 1, 0.2f), "ax"))
        .Join(Noted(DoLocalMoveY(b, 1, 0.1f), "by"))
        .AppendCallback(Note("cb@0.2"))
        .Append(Noted(DoLocalMoveX(b, 2, 0.2f), "bx"))
        .Insert(0.1f, Noted(DoScale(a, 2.f, 0.05f), "as"))
        .InsertCallback(0.3f, Note("cb@0.3"))
        .AppendInterval(0.1f);
    s.OnStart(Note("seq.start")).OnComplete(Note("seq.complete")).OnKill(Note("seq.kill"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    engine.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"seq.start", "cb@0", "ax.start", "by.start"}));
    engine.RunFrames(4, 0.02f); // t = 0.1
    // by ends and as starts at the same moment; the end is logged first, as the full list below
    // confirms.
    EXPECT_EQ(log.back(), "as.start");
    EXPECT_EQ(b->localPosition().y, 1.f);
    engine.RunFrames(5, 0.02f); // t = 0.2
    EXPECT_EQ(a->localPosition().x, 1.f);
    EXPECT_EQ(a->localScale().x, 2.f);
    EXPECT_EQ(log, (std::vector<std::string>{"seq.start", "cb@0", "ax.start", "by.start", "by.complete", "as.start",
                                             "as.complete", "ax.complete", "cb@0.2", "bx.start"}));
    engine.RunFrames(5, 0.02f); // t = 0.3
    // bx covers 0 to 2 between 0.2 and 0.4, so it is halfway, at 1.
    EXPECT_NEAR(b->localPosition().x, 1.f, 1e-4f);
    EXPECT_EQ(log.back(), "cb@0.3");
    engine.RunFrames(5, 0.02f); // t = 0.4
    EXPECT_EQ(b->localPosition().x, 2.f);
    EXPECT_EQ(log.back(), "bx.complete");
    EXPECT_TRUE(s.IsPlaying()); // the trailing interval
    // The last 0.1 seconds hold no member, yet completion waits for them. Then the sequence
    // completes and is killed, in that order.
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(log.back(), "seq.kill");
    EXPECT_EQ(log[log.size() - 2], "seq.complete");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, MembersCaptureTheirStartWhenReached) {
    auto s = Sequence::Create();
    s.Append(DoLocalMoveX(a, 1, 0.1f)).Append(DoLocalMoveX(a, 3, 0.1f));
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(a->localPosition().x, 1.f);
    engine.RunFrames(2, 0.02f);
    // Two steps are 0.04 of 0.1 seconds, so 1 + 2 * 0.4 = 1.8. A start captured at creation would
    // give 3 * 0.4 = 1.2.
    EXPECT_NEAR(a->localPosition().x, 1.8f, 1e-4f); // from 1, not from 0
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(a->localPosition().x, 3.f);
}

TEST_F(SequenceTest, PrependAndPrependIntervalShiftTheTimeline) {
    auto s = Sequence::Create();
    // Each prepend pushes everything already there later: y ends up at 0.1 to 0.2 and x at 0.2 to
    // 0.3.
    s.Append(Noted(DoLocalMoveX(a, 1, 0.1f), "x")).Prepend(Noted(DoLocalMoveY(a, 1, 0.1f), "y")).PrependInterval(0.1f);
    EXPECT_FLOAT_EQ(s.Duration(), 0.3f);
    // 0.08 seconds is still inside the leading interval, so nothing may have started.
    engine.RunFrames(4, 0.02f);
    EXPECT_TRUE(log.empty());
    engine.RunFrames(6, 0.02f);
    EXPECT_EQ(a->localPosition(), (Vec3{0, 1, 0}));
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(a->localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"y.start", "y.complete", "x.start", "x.complete"}));
}

TEST_F(SequenceTest, RestartLoopsRewindAndYoyoLoopsPlayBackwards) {
    int cb = 0;
    auto s = Sequence::Create();
    s.Append(DoLocalMoveX(a, 1, 0.1f)).Append(DoLocalMoveY(a, 1, 0.1f)).AppendCallback([&] { ++cb; }).SetLoops(2);
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(a->localPosition(), (Vec3{1, 1, 0}));
    // One step into the second loop x is at 0.02 / 0.1 = 0.2, while y must be back at its start
    // although its turn has not come.
    engine.Step(0.02f);
    EXPECT_NEAR(a->localPosition().x, 0.2f, 1e-4f);
    EXPECT_EQ(a->localPosition().y, 0.f); // rewound
    engine.RunFrames(9, 0.02f);
    EXPECT_EQ(a->localPosition(), (Vec3{1, 1, 0}));
    // The callback at the end of the timeline runs once per loop.
    EXPECT_EQ(cb, 2);
    EXPECT_FALSE(s.IsActive());

    auto y = Sequence::Create();
    y.Append(DoLocalMoveX(b, 1, 0.1f)).Append(DoLocalMoveY(b, 1, 0.1f)).SetLoops(2, LoopType::Yoyo);
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(b->localPosition(), (Vec3{1, 1, 0}));
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(b->localPosition(), (Vec3{1, 0, 0})); // the later member went back first
    engine.RunFrames(2, 0.02f);
    // On the way back x has had 0.04 of its 0.1 seconds: 1 - 0.4 = 0.6.
    EXPECT_NEAR(b->localPosition().x, 0.6f, 1e-4f);
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(b->localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(SequenceTest, EndlessSequenceWithEaseAndPauseRestart) {
    std::vector<float> keys{1.2f, 0.9f, 1.f};
    auto s = Sequence::Create();
    for (float k : keys) s.Append(DoScale(a, k, 0.1f));
    s.SetLoops(-1);
    engine.RunFrames(12, 0.02f);
    // 0.24 seconds is 0.04 into the third member, which goes from 0.9 to 1: 0.9 + 0.1 * 0.4 =
    // 0.94.
    EXPECT_NEAR(a->localScale().x, 0.94f, 1e-4f);
    s.Pause();
    engine.RunFrames(10, 0.02f);
    EXPECT_NEAR(a->localScale().x, 0.94f, 1e-4f);
    s.Restart();
    // Restart puts the start value back at once, without waiting for a step.
    EXPECT_EQ(a->localScale().x, 1.f); // first member's start
    engine.RunFrames(5, 0.02f);
    EXPECT_NEAR(a->localScale().x, 1.2f, 1e-4f);
    engine.RunFrames(100, 0.02f);
    EXPECT_TRUE(s.IsPlaying());

    auto* c = GameObject::Create("c")->transform();
    auto eased = Sequence::Create();
    eased.Append(DoLocalMoveX(c, 1, 1.f)).SetEase(Ease::InQuad);
    engine.RunFrames(25, 0.02f);
    // The ease bends the time of the whole sequence: half of one second becomes 0.5 * 0.5 = 0.25,
    // and the linear member follows it.
    EXPECT_NEAR(c->localPosition().x, 0.25f, 1e-4f);
}

TEST_F(SequenceTest, DeadMemberIsSkippedAndTheRestPlaysOn) {
    auto* doomed = GameObject::Create("doomed");
    int doomedCalls = 0;
    auto s = Sequence::Create();
    // The doomed member is the longer of the joined pair, so the y move starts at 0.2, not 0.1.
    s.Append(DoLocalMoveX(a, 1, 0.1f))
        .Join(DoLocalMoveX(doomed->transform(), 1, 0.2f).OnUpdate([&] { ++doomedCalls; }).OnComplete([&] { ++doomedCalls; }))
        .Append(DoLocalMoveY(a, 1, 0.1f))
        .AppendCallback(Note("end"));
    engine.RunFrames(2, 0.02f);
    DestroyImmediate(doomed);
    // Counted after the destruction, so the later check proves that neither updates nor a
    // completion reach a dead member's callbacks.
    int calls = doomedCalls;
    engine.RunFrames(20, 0.02f);
    EXPECT_EQ(doomedCalls, calls);
    EXPECT_EQ(a->localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
}

// The target given to a sequence ties its life to that object, even though the object it moves is
// another one and lives on. Neither kill callback may run on this path.
TEST_F(SequenceTest, SequenceTargetDeathKillsItAndItsMembersSilently) {
    auto* owner = GameObject::Create("owner");
    auto s = Sequence::Create();
    s.Append(DoLocalMoveX(a, 1, 0.2f).OnKill(Note("member.kill"))).SetTarget(owner).OnKill(Note("seq.kill"));
    engine.RunFrames(3, 0.02f);
    DestroyImmediate(owner);
    engine.RunFrames(10, 0.02f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(s.IsActive());
    // 13 steps make 0.26 seconds, enough to finish the 0.2 second move, so a value below 1 shows
    // that it stopped.
    EXPECT_LT(a->localPosition().x, 1.f);
}

TEST_F(SequenceTest, KillCompleteRunsEveryStepAndKillsMembers) {
    auto s = Sequence::Create();
    auto member = DoLocalMoveX(a, 1, 0.2f).OnKill(Note("member.kill"));
    s.Append(member).AppendCallback(Note("cb")).Append(DoLocalMoveY(a, 2, 0.2f)).SetId("panel");
    s.OnComplete(Note("seq.complete"));
    engine.RunFrames(2, 0.02f);
    // Members belong to the sequence: killing by their target leaves them alone.
    EXPECT_EQ(Tweens::Kill(a), 0);
    EXPECT_FALSE(Tweens::IsTweening(a));
    // Killing with completion first plays out the rest: y reaches 2 although its member had not
    // started. The count is 1 because members are not counted apart from their sequence.
    EXPECT_EQ(Tweens::Kill("panel", true), 1);
    EXPECT_EQ(a->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "seq.complete", "member.kill"}));
    EXPECT_FALSE(member.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndRefusedEdits) {
    auto inner = Sequence::Create();
    inner.Append(DoLocalMoveX(a, 1, 0.1f)).AppendCallback(Note("inner"));
    auto outer = Sequence::Create();
    outer.Append(inner).Append(DoLocalMoveY(a, 1, 0.1f)).AppendCallback(Note("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.2f);
    LogCapture capture;
    auto third = Sequence::Create();
    third.Append(inner); // already in a sequence
    // The refusal is reported in the log, and inner stays with outer.
    EXPECT_TRUE(capture.Contains("no other sequence"));
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(a->localPosition(), (Vec3{1, 1, 0}));
    // Single entries show that the refused append did not make inner play twice.
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
    // Cleared so that the next check sees only messages from the edit that follows.
    capture.Clear();
    outer.Append(DoLocalMoveZ(a, 1, 0.1f));
    EXPECT_TRUE(capture.Contains("cannot change"));
}

// A sequence without length still waits for its delay: nothing at 0.08 seconds, then the callback
// and the end on the step that reaches 0.1.
TEST_F(SequenceTest, CallbackOnlySequenceAndDelayedStart) {
    auto s = Sequence::Create();
    s.AppendCallback(Note("now")).SetDelay(0.1f);
    engine.RunFrames(4, 0.02f);
    EXPECT_TRUE(log.empty());
    engine.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"now"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, UnscaledSequenceDrivesMembersWhilePaused) {
    // With the time scale at 0 scaled time stands still, so only the unscaled setting on the
    // sequence can move the member, which has no such setting of its own.
    Time::SetTimeScale(0);
    auto s = Sequence::Create();
    s.Append(DoLocalMoveX(a, 1, 0.1f)).SetUpdate(true);
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(a->localPosition().x, 1.f);
}

// Rewind: back to the start values and paused there; Play goes on from the start.
TEST_F(SequenceTest, RewindTakesTweensAndEndlessSequencesBackToTheStartPaused) {
    // Kept alive after finishing, because the handle is rewound again after completion below.
    auto t = DoLocalMoveX(a, 4, 1.f).SetAutoKill(false);
    engine.RunFor(0.5f, 0.02f);
    EXPECT_NEAR(a->localPosition().x, 2, 1e-3f);
    t.Rewind();
    EXPECT_EQ(a->localPosition().x, 0.f);
    EXPECT_FALSE(t.IsPlaying());
    engine.RunFor(0.3f, 0.02f);
    EXPECT_EQ(a->localPosition().x, 0.f); // stays paused
    t.Play();
    engine.RunFor(0.25f, 0.02f);
    // A quarter of 4 is 1. The tolerance is wide because 0.25 seconds is not a whole number of
    // 0.02 steps.
    EXPECT_NEAR(a->localPosition().x, 1, 0.1f);
    // A finished tween kept alive is not complete any more once rewound.
    engine.RunFor(1.f, 0.02f);
    EXPECT_TRUE(t.IsComplete());
    t.Rewind();
    EXPECT_FALSE(t.IsComplete());
    EXPECT_EQ(a->localPosition().x, 0.f);

    // An endless yoyo pulse stopped midway returns to its start scale.
    auto pulse = Sequence::Create();
    pulse.Append(DoScale(b, 0.7f, 0.5f)).SetLoops(-1, LoopType::Yoyo);
    // 1.3 seconds is 0.3 into the third pass, which runs forward again: about 1 - 0.3 * 0.6 =
    // 0.82.
    engine.RunFor(1.3f, 0.02f);
    EXPECT_LT(b->localScale().x, 0.99f);
    pulse.Rewind();
    EXPECT_NEAR(b->localScale().x, 1, 1e-4f);
    EXPECT_FALSE(pulse.IsPlaying());
    EXPECT_TRUE(pulse.IsActive());
    // A paused sequence that never played rewinds to nothing new.
    auto idle = Sequence::Create();
    // Paused before its first step, so the member has captured no start when Rewind is called.
    idle.Append(DoLocalMoveY(a, 3, 1.f));
    idle.Pause();
    idle.Rewind();
    engine.RunFor(0.2f, 0.02f);
    EXPECT_EQ(a->localPosition().y, 0.f);
}
