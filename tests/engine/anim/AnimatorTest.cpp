/*
 * Drives an Animator through stepped engine frames and checks what it leaves behind: state info,
 * transform values, bound component fields, received events and log lines. The fixture makes one
 * object with a Recorder and an Animator; a test fills the controller, calls Bind, advances time
 * with Steps and reads the outcome through State and X. Many states come from MoveX, whose
 * straight ramp turns elapsed time into a position that can be worked out by hand. Recorder notes
 * event names and can run an action from inside the dispatch, which is how tests destroy, disable
 * or switch states in mid-frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float kDt = 0.125f; // exact in binary, so times add up without drift

// Stands in for a renderer's component: a colour, a float and a sprite name bound by type name.
struct Tint : Component {
    Color color = Color::White();
    float glow = 0;
    std::string sprite = "none";
    // Counts writes made through the color binding; glow and sprite writes leave it alone. A test
    // uses it to tell a repeated write of the same colour from no write.
    int sets = 0;
};

// Runs from SetUp, so the same names are registered again for each test in the process. The text
// binding has a setter and no getter, unlike the colour and the float.
void RegisterTint() {
    AnimationBindings::RegisterColor<Tint>(
        "Tint", "color", [](Tint& t, Color c) { t.color = c, ++t.sets; }, [](const Tint& t) { return t.color; });
    AnimationBindings::RegisterFloat<Tint>("Tint", "glow", [](Tint& t, float v) { t.glow = v; },
                                           [](const Tint& t) { return t.glow; });
    AnimationBindings::RegisterText<Tint>("Tint", "sprite", [](Tint& t, const std::string& s) { t.sprite = s; });
}

// Logs each event by name and then runs the action stored under that name, if there is one. The
// name "Unknown" is reserved: it is recorded but reported as unhandled, so a test can provoke the
// no-receiver message.
struct Recorder : Component, IAnimationEventReceiver {
    std::vector<std::string> calls;
    std::vector<float> times;
    std::map<std::string, std::function<void()>> actions;
    std::vector<std::string>* outlive = nullptr; // a copy that survives the recorder
    bool OnAnimationEvent(const std::string& fn, const AnimationEventArgs& args) override {
        calls.push_back(fn);
        // Both lists are filled before the action runs, because the action may destroy this
        // recorder. What a test needs to read after that has to be in the outside list.
        if (outlive) outlive->push_back(fn);
        times.push_back(Time::time());
        // Nothing of the recorder is touched after this call; the return value depends on fn
        // alone.
        if (auto it = actions.find(fn); it != actions.end()) it->second();
        return fn != "Unknown";
    }
    int Count(const std::string& fn) const { return static_cast<int>(std::count(calls.begin(), calls.end(), fn)); }
};

// Keys x of the animator's own object (the empty path) on a straight line, so at time t it is from
// + (to - from) * t / length. With length 2, from 0 and to 4, half a second gives 1. Equal ends
// make a state that has a length but no motion.
std::shared_ptr<AnimationClip> MoveX(const std::string& name, float length, float from, float to, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear({{0, from}, {length, to}}));
    return clip;
}

// The engine is declared first, so it exists before SetUp creates objects and is destroyed after
// the controller pointer. The object and component pointers are plain borrowed ones and dangle
// once a test destroys the object.
struct AnimatorTest : ::testing::Test {
    Engine engine;
    GameObject* go = nullptr;
    Animator* animator = nullptr;
    Recorder* recorder = nullptr;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();

    void SetUp() override {
        RegisterTint();
        go = GameObject::Create("Toy");
        recorder = go->AddComponent<Recorder>();
        animator = go->AddComponent<Animator>();
    }
    // Tests add states, parameters and transitions before calling this. With no explicit default,
    // the first state added is the one that starts.
    void Bind() { animator->SetController(controller); }
    // Runs n frames of dt seconds each. At the default step eight frames are exactly one second,
    // so the event and exit times used below fall right on a frame.
    void Steps(int n, float dt = kDt) { engine.RunFrames(n, dt); }
    float X() const { return go->transform()->localPosition().x; }
    AnimatorStateInfo State() const { return animator->GetCurrentAnimatorStateInfo(0); }
};

} // namespace

TEST_F(AnimatorTest, StateLengthAndNormalizedTimeFollowTheSteppedClock) {
    controller->AddState(MoveX("Idle", 2.f, 0, 4, true));
    controller->AddState(MoveX("Jump", 1.f, 0, 10, false));
    Bind();
    // 0.5 s into a 2 s clip is a normalized time of 0.25, and a quarter of the way from 0 to 4 is
    // x = 1.
    Steps(4);
    AnimatorStateInfo s = State();
    EXPECT_TRUE(s.IsName("Idle"));
    EXPECT_TRUE(s.IsName("Base Layer.Idle"));
    EXPECT_FALSE(s.IsName("Jump"));
    EXPECT_FLOAT_EQ(s.length, 2.f);
    EXPECT_FLOAT_EQ(s.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(X(), 1.f);
    Steps(16); // 2.5 s: a looping state's normalized time grows past 1 while the pose wraps
    EXPECT_FLOAT_EQ(State().normalizedTime, 1.25f);
    EXPECT_FLOAT_EQ(X(), 1.f);

    animator->Play("Jump", 0, 0);
    Steps(12); // 1.5 s of a 1 s clip played once: the time still grows, the pose holds the end
    EXPECT_TRUE(State().IsName("Jump"));
    EXPECT_FLOAT_EQ(State().normalizedTime, 1.5f);
    EXPECT_FLOAT_EQ(X(), 10.f);

    // Speeds multiply: the animator's and the state's.
    animator->Play("Idle", 0, 0);
    animator->speed = 2;
    // Changed on the controller after Bind, and the running animator picks it up. The product is 2
    // * 0.5 = 1, so four frames again give 0.5 s / 2 s = 0.25.
    controller->mutableState("Idle")->speed = 0.5f;
    Steps(4);
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.25f);
    animator->speed = 0; // frozen in place
    Steps(4);
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, PlayByNameFromNormalizedTimeAndKeepingTheCurrentState) {
    controller->AddState(MoveX("Idle", 1.f, 0, 0, true));
    controller->AddState(MoveX("Walk", 2.f, 0, 8, true));
    Bind();
    // Normalized 0.5 of a 2 s clip is 1 s in. Two frames add 0.25 s, so the time becomes 1.25 / 2
    // = 0.625 and x becomes 8 * 0.625 = 5.
    animator->Play("Walk", 0, 0.5f);
    EXPECT_TRUE(State().IsName("Walk")); // at once, before the next frame
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.5f);
    Steps(2);
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.625f);
    EXPECT_FLOAT_EQ(X(), 5.f);
    // Without a time the current state carries on; with one it starts over there.
    animator->Play("Walk");
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.625f);
    animator->Play("Walk", 0, 0);
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.f);
    animator->Play(Animator::StringToHash("Idle"));
    EXPECT_TRUE(State().IsName("Idle"));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Walk")));
    EXPECT_FALSE(animator->HasState("Run"));

    // An unknown name leaves the current state alone, and asking for it twice logs a single
    // message, so a call repeated each frame does not flood the log.
    LogCapture log;
    animator->Play("Run");
    animator->Play("Run");
    EXPECT_TRUE(State().IsName("Idle"));
    EXPECT_EQ(log.Count("no state named 'Run'"), 1);
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeEachPass) {
    auto clip = MoveX("Wave", 1.f, 0, 1, true);
    clip->AddEvent(0.f, "Begin");
    clip->AddEvent(0.5f, "Half");
    clip->AddEvent(1.f, "End");
    controller->AddState(clip);
    Bind();
    // The first frame covers the start of the clip, so an event at time 0 fires although no time
    // came before it.
    Steps(1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Begin"}));
    Steps(3); // 0.5 s
    EXPECT_EQ(recorder->Count("Half"), 1);
    EXPECT_FLOAT_EQ(recorder->times.back(), 0.5f);
    Steps(4); // 1.0 s: the end of one pass and the start of the next at the same moment
    // At 1.0 s the new pass's Begin is delivered ahead of the old pass's End. Code that pairs the
    // two events must not count on End coming first.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Begin", "Half", "Begin", "End"}));
    // Uneven frames over many passes: still once per pass.
    recorder->calls.clear();
    // The run goes from 1 s to about 6 s. Half falls at 1.5 to 5.5 and the boundary events at 2 to
    // 6, five each. The Begin at 1.0 s was delivered before the list was cleared, and must not
    // come a second time.
    Steps(300, 1.f / 60.f); // 5 s
    EXPECT_EQ(recorder->Count("Half"), 5);
    EXPECT_EQ(recorder->Count("End"), 5);
    EXPECT_EQ(recorder->Count("Begin"), 5);
}

TEST_F(AnimatorTest, AFrameThatJumpsOverSeveralPassesFiresEachPass) {
    auto clip = MoveX("Spin", 0.1f, 0, 1, true);
    clip->AddEvent(0.05f, "Tick");
    controller->AddState(clip);
    Bind();
    // The event falls at 0.05, 0.15 and 0.25 s, all inside this single frame, so skipped passes
    // are walked one by one instead of being folded into the last.
    Steps(1, 0.3f); // three passes in one frame
    EXPECT_EQ(recorder->Count("Tick"), 3);
    // Evaluate moves the animator from 0.3 to 1.3 s without an engine frame and still delivers
    // events: 0.35 to 1.25 s in steps of 0.1 makes ten.
    animator->Evaluate(1.0f); // ten more, driven by hand
    EXPECT_EQ(recorder->Count("Tick"), 13);
}

TEST_F(AnimatorTest, TriggersAndExitTimeTransitions) {
    controller->AddParameter("TAP", AnimatorParameterType::Trigger);
    // The reference is used after another state has been added, so the controller must keep
    // references to its states valid as it grows. Other tests below rely on the same rule.
    auto& idle = controller->AddState(MoveX("Idle", 1.f, 0, 0, true));
    auto& tap = controller->AddState(MoveX("Tap", 0.5f, 0, 5, false));
    idle.AddTransition("Tap").When(AnimatorConditionMode::If, "TAP").Duration(0);
    tap.AddTransition("Idle").ExitTime(1).Duration(0);
    Bind();
    Steps(2);
    EXPECT_TRUE(State().IsName("Idle"));
    animator->SetTrigger("TAP");
    EXPECT_TRUE(animator->GetBool("TAP"));
    // The transition is taken at the end of this frame, so Tap begins at time 0 and gets its first
    // 0.125 s in the next frame.
    Steps(1);
    EXPECT_TRUE(State().IsName("Tap"));
    EXPECT_FALSE(animator->GetBool("TAP")); // consumed by the transition
    // Tap lasts 0.5 s, then Idle follows on its own; the overshoot carries into Idle.
    Steps(3);
    EXPECT_TRUE(State().IsName("Tap"));
    // The first of these frames brings Tap to its exit at 0.5 s and the second gives Idle 0.125 s
    // of its 1 s, hence the normalized time of 0.125.
    Steps(2);
    EXPECT_TRUE(State().IsName("Idle"));
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.125f);

    // A trigger set and reset before the frame does nothing.
    animator->SetTrigger("TAP");
    animator->ResetTrigger("TAP");
    Steps(1);
    EXPECT_TRUE(State().IsName("Idle"));

    LogCapture log;
    animator->SetTrigger("Missing");
    EXPECT_TRUE(log.Contains("parameter 'Missing' does not exist"));
}

TEST_F(AnimatorTest, ExitTimeBelowOneWaitsForTheNextPassWhenConditionsFail) {
    controller->AddParameter("go", AnimatorParameterType::Bool);
    auto& loop = controller->AddState(MoveX("Loop", 1.f, 0, 1, true));
    controller->AddState(MoveX("Next", 1.f, 0, 1, true));
    loop.AddTransition("Next").ExitTime(0.5f).Duration(0).When(AnimatorConditionMode::If, "go");
    Bind();
    Steps(6); // 0.75 s: the exit point has passed with the bool off
    animator->SetBool("go", true);
    Steps(4); // 1.25 s: not yet
    EXPECT_TRUE(State().IsName("Loop"));
    Steps(2); // 1.5 s: the exit point of the second pass
    EXPECT_TRUE(State().IsName("Next"));
}

TEST_F(AnimatorTest, AnyStateTransitionsWithNumberConditions) {
    controller->AddParameter("mood", AnimatorParameterType::Int);
    controller->AddParameter("speed", AnimatorParameterType::Float);
    controller->AddState(MoveX("Idle", 1.f, 0, 0, true));
    controller->AddState(MoveX("Happy", 1.f, 0, 0, true));
    controller->AddState(MoveX("Run", 1.f, 0, 0, true));
    controller->AddAnyStateTransition("Happy").When(AnimatorConditionMode::Equals, "mood", 2).Duration(0);
    controller->AddAnyStateTransition("Run").When(AnimatorConditionMode::Greater, "speed", 3).Duration(0);
    Bind();
    animator->SetInteger("mood", 2);
    Steps(1);
    EXPECT_TRUE(State().IsName("Happy"));
    // mood is still 2, so the condition of the any-state transition keeps holding while Happy is
    // current. Re-entering would reset the time in each frame; instead four frames reach 0.5.
    Steps(4); // no transition to itself: the state keeps running
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.5f);
    // Cleared before speed is raised, so that the Happy transition, which was added first, no
    // longer matches and Run is the one whose condition holds.
    animator->SetInteger("mood", 0);
    animator->SetFloat("speed", 3.5f);
    Steps(1);
    EXPECT_TRUE(State().IsName("Run"));
    EXPECT_EQ(animator->GetInteger("mood"), 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 3.5f);
}

TEST_F(AnimatorTest, CrossFadeBlendsBetweenStates) {
    auto left = std::make_shared<AnimationClip>("Left", true);
    left->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Constant({{0, 0}, {1, 0}}));
    auto right = std::make_shared<AnimationClip>("Right", true);
    right->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Constant({{0, 10}, {1, 10}}));
    right->SetCurve("", "Transform", "localPosition.y", AnimationCurve::Constant({{0, 4}, {1, 4}}));
    controller->AddState(left);
    controller->AddState(right);
    Bind();
    // Left does not key y, so this value stays until the fade brings in a clip that does.
    go->transform()->SetLocalPosition({0, 2, 0});
    Steps(1);
    // Called between frames, so the next frame already counts towards the fade, and four frames
    // are half of the 1 s. x is then halfway from 0 to 10, and y halfway from the saved 2 to the
    // keyed 4, which is 3.
    animator->CrossFadeInFixedTime("Right", 1.f);
    Steps(4); // half way
    EXPECT_TRUE(animator->IsInTransition(0));
    // The state being left stays the current one until the fade ends; the destination is reported
    // as the next state meanwhile.
    EXPECT_TRUE(State().IsName("Left"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Right"));
    EXPECT_NEAR(X(), 5.f, 1e-4f);
    // y is only keyed by the destination: it blends from where it was when the fade began.
    EXPECT_NEAR(go->transform()->localPosition().y, 3.f, 1e-4f);
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    // Just the current state's clip is listed, at the share it still has in the blend, and not the
    // incoming one.
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_NEAR(clips[0].weight, 0.5f, 1e-4f);
    Steps(4);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(State().IsName("Right"));
    EXPECT_NEAR(X(), 10.f, 1e-4f);

    // A normalized fade lasts a fraction of the state being left (1 s here).
    animator->CrossFade("Left", 0.5f);
    Steps(2);
    EXPECT_NEAR(X(), 5.f, 1e-4f);
    Steps(2);
    EXPECT_TRUE(State().IsName("Left"));
}

TEST_F(AnimatorTest, AClipWithAPoseRateShowsANewPoseEveryOtherFrameAndAStateChangeAtOnce) {
    auto wobble = MoveX("Wobble", 1.f, 0, 60, true);
    // The rate belongs to the clip, not the animator. The ramp rises by 60 a second, so at 60
    // frames a second x equals the number of frames played when the pose was taken: 1, 1, 3, 3, 5,
    // 5, 7, 7.
    wobble->posesPerSecond = 30;
    controller->AddState(wobble);
    controller->AddState(MoveX("Press", 1.f, 100, 160, false));
    Bind();
    constexpr float kFrame = 1.f / 60.f;
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        Steps(1, kFrame);
        xs.push_back(X());
    }
    // At 60 frames a second each pose holds two frames, and shows where the clip is when it is taken.
    for (int i = 0; i + 1 < 8; i += 2) {
        EXPECT_FLOAT_EQ(xs[i], xs[i + 1]) << i;
        EXPECT_NEAR(xs[i], static_cast<float>(i + 1), 1e-3f) << i;
    }
    EXPECT_LT(xs[1], xs[2]);
    // Frame times that wobble around the display's interval keep the same cadence.
    std::vector<float> jittered;
    // Each pair adds up to 33.3 ms, two display intervals, though single frames are shorter or
    // longer than 16.7 ms. Picking poses by a strict time threshold could hold one for one frame
    // or for three.
    for (float dt : {0.0150f, 0.0183f, 0.0152f, 0.0181f, 0.0149f, 0.0184f}) {
        Steps(1, dt);
        jittered.push_back(X());
    }
    // Greater-than checks work here because the clip has run less than 0.3 s by the end of them,
    // well before it wraps at 1 s and x drops back to 0.
    EXPECT_GT(jittered[0], xs.back());
    for (int i = 0; i < 6; i += 2) {
        EXPECT_FLOAT_EQ(jittered[i], jittered[i + 1]) << i;
        if (i > 0) EXPECT_GT(jittered[i], jittered[i - 1]) << i;
    }
    // A display at 30 frames a second or slower gets a pose every frame.
    const float before = X();
    Steps(1, 1.f / 30.f);
    EXPECT_GT(X(), before);
    // A press shows in its first frame, whatever the wobble's phase.
    animator->Play("Press", 0, 0);
    // Press has no pose rate, so it moves by 1 in each frame. The hold left over from Wobble must
    // not delay its first pose.
    Steps(1, kFrame);
    EXPECT_NEAR(X(), 101.f, 1e-3f);
    Steps(1, kFrame);
    EXPECT_NEAR(X(), 102.f, 1e-3f);
}

TEST_F(AnimatorTest, TransitionWithDurationCrossFades) {
    controller->AddParameter("go", AnimatorParameterType::Trigger);
    auto& a = controller->AddState(MoveX("A", 1.f, 0, 0, true));
    controller->AddState(MoveX("B", 1.f, 8, 8, true));
    // The fade takes four frames. Two of them mix A's 0 and B's 8 equally, giving 4, and the next
    // two complete it and make B current.
    a.AddTransition("B").When(AnimatorConditionMode::If, "go").Duration(0.5f);
    Bind();
    Steps(1);
    animator->SetTrigger("go");
    Steps(1); // the fade begins at the end of this frame
    Steps(2);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_NEAR(X(), 4.f, 1e-4f);
    Steps(2);
    EXPECT_TRUE(State().IsName("B"));
    EXPECT_NEAR(X(), 8.f, 1e-4f);
}

TEST_F(AnimatorTest, ChildPathsActiveFlagsAndRegisteredProperties) {
    auto* arm = GameObject::Create("Arm", go->transform());
    auto* hand = GameObject::Create("Hand", arm->transform());
    auto* hat = GameObject::Create("Hat", go->transform());
    auto* tint = hand->AddComponent<Tint>();
    auto clip = std::make_shared<AnimationClip>("Dress", false);
    // Paths start at the animator's object and name children separated by slashes. At 0.25 s the
    // linear curves give 22.5 degrees, scale 1 + 2 * 0.25 = 1.5, alpha 0.75 and glow 0.5.
    clip->SetLocalRotationZ("Arm", AnimationCurve::Linear({{0, 0}, {1, 90}}));
    clip->SetLocalScaleCurves("Arm/Hand", AnimationCurve::Linear({{0, 1}, {1, 3}}));
    // Flag and text keys have no values in between: each holds until the next key's time, and that
    // key already applies at exactly its time. At 0.75 s the sprite therefore reads "closed".
    clip->SetActiveCurve("Hat", {{0, false}, {0.5f, true}});
    clip->SetCurve("Arm/Hand", "Tint", "color.a", AnimationCurve::Linear({{0, 1}, {1, 0}}));
    clip->SetCurve("Arm/Hand", "Tint", "glow", AnimationCurve::Linear({{0, 0}, {1, 2}}));
    clip->SetTextCurve("Arm/Hand", "Tint", "sprite", {{0, "open"}, {0.75f, "closed"}});
    controller->AddState(clip);
    tint->color = Color(0.2f, 0.4f, 0.6f, 1);
    Bind();
    Steps(2); // 0.25 s
    EXPECT_NEAR(arm->transform()->localEulerAngles().z, 22.5f, 1e-3f);
    EXPECT_NEAR(hand->transform()->localScale().y, 1.5f, 1e-5f);
    EXPECT_FALSE(hat->activeSelf());
    EXPECT_NEAR(tint->color.a, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(tint->color.g, 0.4f); // only the keyed channel moves
    EXPECT_NEAR(tint->glow, 0.5f, 1e-5f);
    EXPECT_EQ(tint->sprite, "open");
    Steps(4); // 0.75 s
    EXPECT_TRUE(hat->activeSelf());
    EXPECT_EQ(tint->sprite, "closed");
    // Once the clip has ended the pose stops changing, and unchanged values are not written again.
    Steps(4);
    // Read after 1.25 s, when the final pose of the 1 s clip has been written, so later writes
    // could come from nothing but repeats.
    int sets = tint->sets;
    Steps(4);
    EXPECT_EQ(tint->sets, sets);
}

TEST_F(AnimatorTest, MissingTargetsAreLoggedOnceAndSkipped) {
    auto clip = MoveX("Bad", 1.f, 0, 4, true);
    // Three different failures: a path with no child, a type that was never registered, and a
    // registered type whose component is absent. Each has its own message, logged once over eight
    // frames.
    clip->SetCurve("Nowhere", "Transform", "localPosition.x", AnimationCurve::Linear({{0, 0}, {1, 1}}));
    clip->SetCurve("", "Glitter", "amount", AnimationCurve::Linear({{0, 0}, {1, 1}}));
    clip->SetCurve("", "Tint", "glow", AnimationCurve::Linear({{0, 0}, {1, 1}})); // no Tint on the object
    controller->AddState(clip);
    // Created before Bind so that messages logged while binding are caught as well as those from
    // playing.
    LogCapture log;
    Bind();
    Steps(8);
    EXPECT_EQ(log.Count("no child at 'Nowhere'"), 1);
    EXPECT_EQ(log.Count("no animatable property Glitter.amount"), 1);
    EXPECT_EQ(log.Count("no Tint on 'Toy'"), 1);
    EXPECT_FLOAT_EQ(X(), 0.f); // the good curve still plays (a full pass: back to 0)
    // A quarter of the second pass gives 4 * 0.25 = 1, showing that the three bad curves did not
    // stop the good one.
    Steps(2);
    EXPECT_FLOAT_EQ(X(), 1.f);
}

// Destroying the object inside its own event pulls the animator out from under the loop that is
// delivering events. That loop has to notice and drop the second event, even though it is due at
// the same time.
TEST_F(AnimatorTest, EventHandlerMayDestroyItsObjectAtOnce) {
    auto clip = MoveX("Pop", 1.f, 0, 1, false);
    clip->AddEvent(0.25f, "Gone");
    clip->AddEvent(0.25f, "After");
    controller->AddState(clip);
    Bind();

    std::vector<std::string> seen;
    recorder->outlive = &seen;
    recorder->actions["Gone"] = [this] { DestroyImmediate(go); };
    // A weak handle that turns false when the object is gone; the raw pointers of the fixture
    // cannot tell.
    Ref<GameObject> ref(go);
    Steps(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(seen, (std::vector<std::string>{"Gone"}));
    // Further frames show that the engine holds nothing that still refers to the destroyed
    // animator. The fixture's pointers must not be used from here on.
    Steps(3);
}

TEST_F(AnimatorTest, EventHandlerDeferredDestroyAndDisable) {
    auto clip = MoveX("Pop", 1.f, 0, 1, true);
    clip->AddEvent(0.25f, "Off");
    clip->AddEvent(0.25f, "Later");
    clip->AddEvent(0.5f, "Bye");
    controller->AddState(clip);
    Bind();
    // Disabling stops delivery between two events of the same moment, so Later is held back
    // although it was due in that very frame.
    recorder->actions["Off"] = [this] { go->SetActive(false); };
    Steps(3);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Off"})); // the rest waits for the object to come back
    go->SetActive(true);                                           // starts over from the default state
    // Removes the handler for Off; otherwise the restarted clip would switch the object off again
    // at 0.25 s and never reach Bye.
    recorder->actions.clear();
    // This destroy is deferred, yet the object is gone by the time the frame's Steps call returns.
    recorder->actions["Bye"] = [this] { Destroy(go); };
    std::vector<std::string> seen;
    recorder->outlive = &seen;
    Ref<GameObject> ref(go);
    Steps(4);
    EXPECT_FALSE(ref);
    EXPECT_EQ(seen, (std::vector<std::string>{"Off", "Later", "Bye"}));
    Steps(2);
}

TEST_F(AnimatorTest, EventHandlerSwitchingStatesStopsTheOldStatesEvents) {
    auto a = MoveX("A", 1.f, 0, 1, false);
    a->AddEvent(0.25f, "Switch");
    a->AddEvent(0.25f, "Stale");
    controller->AddState(a);
    controller->AddState(MoveX("B", 1.f, 5, 5, false));
    Bind();
    // Both events are due at 0.25 s, but the second belongs to the state just left. Events
    // collected for a state must be dropped once a handler has moved the animator elsewhere.
    recorder->actions["Switch"] = [this] { animator->Play("B"); };
    Steps(3);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Switch"}));
    EXPECT_TRUE(State().IsName("B"));
    Steps(1);
    EXPECT_FLOAT_EQ(X(), 5.f);
}

TEST_F(AnimatorTest, CallbacksComponentAndUnansweredEvents) {
    auto clip = MoveX("Open", 1.f, 0, 1, true);
    AnimationEvent e;
    e.time = 0.5f;
    e.functionName = "PlaySound";
    // The clip pointer in the arguments is not set here, but the handler below reads the clip's
    // name from it, so it is filled in before delivery.
    e.args.intParameter = 3;
    clip->AddEvent(e);
    clip->AddEvent(0.25f, "Unknown");
    controller->AddState(clip);
    auto* callbacks = go->AddComponent<AnimationEventCallbacks>();
    int sound = -1;
    std::string clipName;
    // The handler captures locals by reference, so no frame may run once this test body has
    // returned.
    callbacks->Bind("PlaySound", [&](const AnimationEventArgs& args) {
        sound = args.intParameter;
        clipName = args.clip->name;
    });
    LogCapture log;
    Bind();
    // Two passes deliver Unknown twice. The recorder refuses it and the callbacks component has no
    // binding for it, so it goes unanswered, but the message appears once.
    Steps(16);
    EXPECT_EQ(sound, 3);
    EXPECT_EQ(clipName, "Open");
    EXPECT_EQ(recorder->Count("Unknown"), 2);
    EXPECT_EQ(log.Count("'Unknown' of clip 'Open' has no receiver"), 1);
}

TEST_F(AnimatorTest, ReEnablingStartsOverUnlessAskedToKeepState) {
    controller->AddParameter("flag", AnimatorParameterType::Bool);
    controller->AddState(MoveX("Idle", 1.f, 0, 0, true));
    controller->AddState(MoveX("Other", 1.f, 0, 0, true));
    Bind();
    animator->Play("Other");
    animator->SetBool("flag", true);
    Steps(2);
    animator->SetEnabled(false);
    Steps(2);
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.25f); // a disabled animator does not advance
    // The reset happens as the animator is enabled, not in the next frame: the default state is
    // back and the bool has its default value.
    animator->SetEnabled(true);
    EXPECT_TRUE(State().IsName("Idle"));
    EXPECT_FALSE(animator->GetBool("flag"));

    animator->keepAnimatorStateOnDisable = true;
    animator->Play("Other");
    Steps(2);
    // Switching off the whole object follows the same rule as disabling the component, so with the
    // keep flag set the state and its time survive.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(State().IsName("Other"));
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, UnscaledUpdateModeIgnoresTimeScale) {
    controller->AddState(MoveX("Idle", 1.f, 0, 1, true));
    Bind();
    // With a scale of 0 the frames pass but scaled time adds nothing. Unscaled mode counts the
    // frame's real step, so two frames give 0.25.
    Time::SetTimeScale(0);
    Steps(2);
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.f);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Steps(2);
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.25f);
    // The scale is set through a static call and not on the fixture, so it is put back before
    // other tests run.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, ControllerListsItsClipsAndSurvivesAnEngineWithoutStates) {
    auto shared = MakePulseClip("Pulse", 1.f);
    controller->AddState(shared);
    controller->AddState("PulseAgain", shared);
    controller->AddState(MakeWiggleClip("Wiggle", 1.f, 10));
    controller->SetDefaultState("Wiggle");
    auto clips = controller->animationClips();
    // Two states share one clip, so three states give two entries, each clip once and in the order
    // of first use.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "Pulse");
    Bind();
    EXPECT_TRUE(State().IsName("Wiggle"));
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip->name, "Wiggle");

    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    // An animator with no controller, or with an empty one, takes calls and runs frames without a
    // state. Its info then has valid set to false, which callers can test before using the other
    // fields.
    bare->Play("Anything");
    bare->SetController(std::make_shared<AnimatorController>());
    Steps(2);
    EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).valid);
}

TEST_F(AnimatorTest, CopiesOfAnAnimatedObjectPlayTheSameControllerOnTheirOwn) {
    controller->AddState(MoveX("Idle", 1.f, 0, 4, true));
    controller->AddState(MoveX("Run", 1.f, 0, 8, true));
    Bind();
    animator->speed = 2;
    animator->Play("Run");
    Steps(1);
    // The controller is shared by pointer and settings such as speed are copied, but the playhead
    // is not. One frame at speed 2 covers 0.25 s: the copy reaches 4 * 0.25 = 1 in Idle while the
    // original reaches 8 * 0.5 = 4 in Run.
    GameObject* copy = Instantiate(go);
    auto* other = copy->GetComponent<Animator>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->runtimeAnimatorController(), controller);
    EXPECT_FLOAT_EQ(other->speed, 2.f);
    EXPECT_TRUE(other->GetCurrentAnimatorStateInfo().IsName("Idle")); // a copy starts at the default state
    Steps(1);
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 1.f);
    EXPECT_FLOAT_EQ(X(), 4.f);
}

TEST_F(AnimatorTest, AKeyframeClipStagesMovesTurnsScalesSpritesColoursFlagsAndEventsOnChildren) {
    auto* lid = GameObject::Create("Lid", go->transform());
    auto* star = GameObject::Create("Star", lid->transform());
    auto* tint = star->AddComponent<Tint>();
    // The star starts inactive, so the clip has to find it, pose it and switch it on while it is
    // off.
    star->SetActive(false);
    controller->AddState(MakeEmptyClip("Rest", 0.1f));
    // Linear keys are asked for so that values between keys can be checked: at 0.25 s the lid is a
    // quarter of the way to (2, 4), and the star's scale is halfway to its 0.5 s key, which is 1.
    // The colour is checked at its last key alone.
    controller->AddState(KeyframeClip("Open", 1.f)
                             .Move("Lid", {{0, {0, 0}}, {1, {2, 4}}}, KeyInterpolation::Linear)
                             .Rotate("Lid", {{0, 0}, {1, 450}}, KeyInterpolation::Linear)
                             .Scale("Lid/Star", {{0, 0}, {0.5f, 2}}, KeyInterpolation::Linear)
                             .ScaleXY("", {{0, {1, 1}}, {1, {-1, 3}}}, KeyInterpolation::Linear)
                             .Sprite("Lid/Star", {{0, "closed"}, {0.5f, "open"}}, "Tint")
                             .Tint("Lid/Star", {{0, Color{1, 1, 1, 1}}, {1, Color{0, 0.5f, 1, 0}}}, "Tint")
                             .Active("Lid/Star", {{0, false}, {0.25f, true}})
                             .Event(0.5f, "Ping", "half")
                             .Build());
    Bind();
    animator->Play("Open", 0, 0);
    Steps(1);
    EXPECT_FALSE(star->activeSelf());
    Steps(1); // 0.25 s
    EXPECT_TRUE(star->activeSelf());
    EXPECT_FLOAT_EQ(lid->transform()->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(lid->transform()->localPosition().y, 1.f);
    EXPECT_FLOAT_EQ(star->transform()->localScale().x, 1.f);
    EXPECT_EQ(tint->sprite, "closed");
    EXPECT_EQ(recorder->Count("Ping"), 0);
    Steps(2); // 0.5 s
    EXPECT_EQ(tint->sprite, "open");
    EXPECT_EQ(recorder->Count("Ping"), 1);
    Steps(4); // the end, held
    // Turned one and a quarter times: the angle keeps counting past a whole turn, the pose is a quarter.
    EXPECT_NEAR(lid->transform()->localEulerAngles().z, 450.f, 1e-3f);
    EXPECT_NEAR(lid->transform()->localRotation().EulerAngles().z, 90.f, 1e-3f);
    EXPECT_FLOAT_EQ(star->transform()->localScale().y, 2.f);
    // Scale passes through zero on its way from 1 to -1, so a clip can flip an object over.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, -1.f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().y, 3.f);
    EXPECT_FLOAT_EQ(tint->color.g, 0.5f);
    EXPECT_FLOAT_EQ(tint->color.a, 0.f);
    EXPECT_EQ(recorder->Count("Ping"), 1);
}
