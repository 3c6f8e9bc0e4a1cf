/*
 * Runs routines on a component under an engine that is stepped by hand, so a wait ends on a known
 * frame. A test starts small routines on the fixture's host, which append to a list or set a flag,
 * then advances time with Step, RunFrames or RunFor and compares what was recorded. The first part
 * of a routine runs inside StartCoroutine, so results can be checked before any frame has passed.
 * What follows a wait runs while the engine steps, provided the host is still active and the
 * routine was not stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

using namespace engine;

namespace {
struct Host : Component {};

// The fixture does not own host. Tests that destroy its game object must not use the pointer
// afterwards.
struct RoutineTest : ::testing::Test {
    Engine engine;
    Host* host = nullptr;
    std::vector<std::string> log;
    void SetUp() override { host = GameObject::Create("host")->AddComponent<Host>(); }
};

// The coroutine frame keeps only a reference to the log, so the vector has to outlive the routine;
// the fixture's member does.
Routine Waits(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await WaitForSeconds(0.5f);
    log.push_back("after 0.5");
    co_await NextFrame{};
    log.push_back("next frame");
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner begin");
    co_await WaitForSeconds(0.1f);
    log.push_back("inner end");
}

// The handle is taken by value, so the coroutine frame holds its own copy while it waits.
Routine WaitsFor(Coroutine c, std::vector<std::string>& log) {
    co_await WaitForRoutine{c};
    log.push_back("waited");
}

// Awaiting a Routine starts it at once: "inner begin" is logged before the first suspension, still
// inside StartCoroutine.
Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer begin");
    co_await Inner(log);
    log.push_back("outer end");
}
} // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitsUseScaledTime) {
    host->StartCoroutine(Waits(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    // Three steps make 0.375 s, short of the 0.5 s wait, and the fourth reaches exactly 0.5 s. A
    // step of 0.125 is a power of two, so the sum carries no rounding error.
    engine.RunFrames(3, 0.125f);
    EXPECT_EQ(log.size(), 1u);
    engine.Step(0.125f);
    EXPECT_EQ(log.back(), "after 0.5");
    engine.Step(0.125f);
    EXPECT_EQ(log.back(), "next frame");
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledButNotRealtimeWaits) {
    bool scaled = false, realtime = false;
    // The flag is a parameter and not a capture: captures live in the lambda object, which may be
    // gone when the routine resumes, while parameters are kept in the coroutine frame.
    auto a = [](bool& f) -> Routine { co_await WaitForSeconds(0.1f); f = true; };
    auto b = [](bool& f) -> Routine { co_await WaitForSecondsRealtime(0.1f); f = true; };
    host->StartCoroutine(a(scaled));
    host->StartCoroutine(b(realtime));
    Time::SetTimeScale(0);
    engine.RunFrames(20, 0.02f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(realtime);
    // The scale is set through a static call, so it is put back to 1 rather than left at 0 for
    // later tests.
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, NestedRoutinesRunInOrder) {
    host->StartCoroutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner begin"}));
    engine.RunFor(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StopsSilentlyWithOwnerDeactivationOrDestruction) {
    host->StartCoroutine(Outer(log));
    host->gameObject()->SetActive(false);
    engine.RunFor(0.5f);
    EXPECT_EQ(log.size(), 2u) << "never resumes after its object is disabled";
    // Reactivating the object does not revive the routine, so the log keeps its two entries from
    // before the deactivation.
    host->gameObject()->SetActive(true);
    engine.RunFor(0.5f);
    EXPECT_EQ(log.size(), 2u);

    log.clear();
    host->StartCoroutine(Waits(log));
    Destroy(host->gameObject());
    engine.RunFor(1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, StartOnInactiveObjectFails) {
    host->gameObject()->SetActive(false);
    Coroutine c = host->StartCoroutine(Waits(log));
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, StopOneStopAllAndStopFromInside) {
    Coroutine a = host->StartCoroutine(Waits(log));
    host->StartCoroutine(Outer(log));
    host->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    // Outer and the Inner it awaits count as one running routine.
    EXPECT_EQ(host->RunningRoutineCount(), 1);
    host->StopAllCoroutines();
    EXPECT_EQ(host->RunningRoutineCount(), 0);

    // The routine stops itself while it is running. It suspends at the co_await and is never
    // resumed, so steps stays 1.
    auto selfStop = [](Host* h, int& steps) -> Routine {
        ++steps;
        h->StopAllCoroutines();
        co_await NextFrame{};
        ++steps;
    };
    int steps = 0;
    host->StartCoroutine(selfStop(host, steps));
    engine.RunFrames(3);
    EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, WaitUntilWhileEndOfFrameFixedAndOtherRoutine) {
    bool flag = false;
    std::vector<std::string> order;
    auto until = [](bool& f, std::vector<std::string>& o) -> Routine { co_await WaitUntil([&f] { return f; }); o.push_back("until"); };
    auto eof = [](std::vector<std::string>& o) -> Routine { co_await WaitForEndOfFrame{}; o.push_back("eof"); };
    auto fixed = [](std::vector<std::string>& o) -> Routine { co_await WaitForFixedUpdate{}; o.push_back("fixed"); };
    Coroutine u = host->StartCoroutine(until(flag, order));
    host->StartCoroutine(WaitsFor(u, order));
    host->StartCoroutine(eof(order));
    host->StartCoroutine(fixed(order));
    engine.Step(0.02f);
    // eof was started before fixed, yet fixed is logged first: within a step the fixed update
    // comes before the end of the frame.
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "eof"}));
    flag = true;
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "eof", "until", "waited"}));
}

TEST_F(RoutineTest, InvokeRunsAfterDelayOnALaterFrameUnlessOwnerDies) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0);
    EXPECT_EQ(calls, 0) << "never during the call";
    engine.Step(0.01f);
    EXPECT_EQ(calls, 1);
    host->Invoke([&] { ++calls; }, 1.f);
    Destroy(host->gameObject());
    engine.RunFor(2.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, ExceptionInRoutineStopsItWithoutCrash) {
    // The throw comes after a wait, so it happens while the engine resumes the routine and not
    // inside StartCoroutine.
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    host->StartCoroutine(bad());
    engine.RunFrames(3);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, StoppedRoutinesNeitherResumeNorPollAndWakeOrderHolds) {
    int polls = 0;
    bool resumed = false;
    auto polling = [](int& p, bool& r) -> Routine {
        co_await WaitUntil([&p] { ++p; return false; });
        r = true;
    };
    auto timed = [](bool& r) -> Routine {
        co_await WaitForSeconds(0.05f);
        r = true;
    };
    Coroutine a = host->StartCoroutine(polling(polls, resumed));
    Coroutine b = host->StartCoroutine(timed(resumed));
    // Two frames make 0.04 s, so the 0.05 s wait is still pending and both routines are stopped in
    // the middle of waiting.
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(polls, 2);
    host->StopCoroutine(a);
    host->StopCoroutine(b);
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(polls, 2);
    EXPECT_FALSE(resumed);

    // Routines wake in the order they began to wait, also when waiting ones are kept between them.
    std::vector<int> woke;
    auto sleeper = [](std::vector<int>& w, int id, float s) -> Routine {
        co_await WaitForSeconds(s);
        w.push_back(id);
        co_await WaitForSeconds(0.05f);
        w.push_back(id + 10);
    };
    // Even ids wait 0.03 s and wake on frame 2 (0.04 s); odd ids wait 0.07 s and wake on frame 4
    // (0.08 s). The second wait of 0.05 s then ends on frame 5 for the even ids and on frame 7 for
    // the odd ones, so eight frames give all 12 entries.
    for (int i = 0; i < 6; ++i) host->StartCoroutine(sleeper(woke, i, i % 2 == 0 ? 0.03f : 0.07f));
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(woke, (std::vector<int>{0, 2, 4}));
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(woke, (std::vector<int>{0, 2, 4, 1, 3, 5}));
    engine.RunFrames(1, 0.02f);
    EXPECT_EQ(woke, (std::vector<int>{0, 2, 4, 1, 3, 5, 10, 12, 14}));
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(woke.size(), 12u);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}
