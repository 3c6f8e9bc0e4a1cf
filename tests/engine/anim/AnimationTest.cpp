/*
 * Tests the Animation component by stepping an engine in fixed frames and reading the object's x
 * position, which the clips drive. Start plays the default clip, each frame advances the playing
 * state and writes the pose, and events fire as their time is passed. The expected positions
 * follow from the clip's length, its end value and the number of frames run.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

using namespace engine;

namespace {

// An eighth of a second is exact in binary, so frame times add up without rounding error and eight
// frames make exactly one second.
constexpr float kDt = 0.125f;

// Builds a clip that moves x in a straight line from 0 to `to`, so at time t within the clip x is
// to * t / length.
std::shared_ptr<AnimationClip> Slide(const std::string& name, float length, float to, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear({{0, 0}, {length, to}}));
    return clip;
}

// The engine is declared first so that it exists before the object is created and is destroyed
// after the other members. go and anim are plain pointers, so X() must not be called once a test
// has destroyed the object.
struct AnimationTest : ::testing::Test {
    Engine engine;
    GameObject* go = GameObject::Create("Door");
    Animation* anim = go->AddComponent<Animation>();
    float X() const { return go->transform()->localPosition().x; }
};

} // namespace

TEST_F(AnimationTest, DefaultClipPlaysAutomaticallyOnceAndHoldsItsLastPose) {
    anim->clip = Slide("Open", 0.5f, 4, false);
    engine.Step(kDt); // Start plays the default clip
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->IsPlaying("Open"));
    // One frame is a quarter of the 0.5-second clip, and a quarter of 4 is 1.
    EXPECT_FLOAT_EQ(X(), 1.f);
    engine.RunFrames(3, kDt);
    EXPECT_FLOAT_EQ(X(), 4.f);
    EXPECT_FALSE(anim->isPlaying());
    engine.RunFrames(2, kDt);
    EXPECT_FLOAT_EQ(X(), 4.f);
    // At the end the state's time goes back to 0 while the object keeps the last pose, so time
    // alone doesn't tell where the object is.
    EXPECT_FLOAT_EQ(anim->GetState("Open")->time, 0.f);
    // Playing again starts from the beginning.
    EXPECT_TRUE(anim->Play());
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(X(), 1.f);
}

TEST_F(AnimationTest, PlayByNameStopAndWrapModes) {
    anim->playAutomatically = false;
    anim->AddClip(Slide("Spin", 1.f, 8, true));
    // The second argument is the name used for lookup and Play. The clip's own name stays "Shut",
    // as the next check shows.
    anim->AddClip(Slide("Shut", 1.f, -8, false), "Close");
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_EQ(anim->GetClip("Close")->name, "Shut");
    engine.RunFrames(2, kDt);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(X(), 0.f);

    EXPECT_TRUE(anim->Play("Spin"));
    engine.RunFrames(10, kDt); // 1.25 s of a looping clip
    EXPECT_TRUE(anim->isPlaying());
    // The loop wraps 1.25 seconds to 0.25, and a quarter of 8 is 2. normalizedTime is not wrapped
    // and goes on counting to 1.25.
    EXPECT_FLOAT_EQ(X(), 2.f);
    EXPECT_FLOAT_EQ(anim->GetState("Spin")->normalizedTime(), 1.25f);

    EXPECT_TRUE(anim->Play("Close")); // one at a time
    EXPECT_FALSE(anim->IsPlaying("Spin"));
    engine.RunFrames(2, kDt);
    // A quarter of -8. The new clip sets the position outright; it doesn't start from the 2 that
    // Spin left.
    EXPECT_FLOAT_EQ(X(), -2.f);
    anim->Stop();
    engine.RunFrames(2, kDt);
    EXPECT_FALSE(anim->isPlaying());
    // Stop leaves the object where it is and does not return it to the start.
    EXPECT_FLOAT_EQ(X(), -2.f);

    // The component's wrap mode overrides the clip's; ClampForever keeps playing on the last pose.
    anim->wrapMode = WrapMode::ClampForever;
    anim->Play("Close");
    engine.RunFrames(12, kDt);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(X(), -8.f);
    anim->wrapMode = WrapMode::PingPong;
    anim->Play("Close");
    engine.RunFrames(12, kDt); // 1.5 s: on the way back
    // PingPong folds 1.5 seconds back to 0.5, which is half of -8.
    EXPECT_FLOAT_EQ(X(), -4.f);

    LogCapture log;
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_TRUE(log.Contains("no clip named 'Nope'"));
}

TEST_F(AnimationTest, EventsAndDestroyFromAHandler) {
    auto clip = Slide("Burst", 1.f, 1, false);
    clip->AddEvent(0.25f, "Pop");
    clip->AddEvent(1.f, "Done");
    anim->clip = clip;
    auto* callbacks = go->AddComponent<AnimationEventCallbacks>();
    int pops = 0;
    callbacks->Bind("Pop", [&](const AnimationEventArgs&) { ++pops; });
    // Destroys the object from inside its own event, while the animation phase is still working on
    // that player.
    callbacks->Bind("Done", [this](const AnimationEventArgs&) { DestroyImmediate(go); });
    // Becomes false once the object is gone, which the plain pointer could not show.
    Ref<GameObject> ref(go);
    // Pop is passed on the second frame and Done on the eighth. The remaining four frames, and the
    // two after the checks, must run without touching the destroyed player.
    engine.RunFrames(12, kDt);
    EXPECT_EQ(pops, 1);
    EXPECT_FALSE(ref);
    engine.RunFrames(2, kDt);
}

TEST_F(AnimationTest, PlayersLeaveTheAnimationPhaseWhenDisabledOrDestroyed) {
    anim->clip = Slide("Loop", 1.f, 4, true);
    // Five frames are 0.625 seconds, which puts x at 2.5.
    engine.RunFrames(5, kDt);
    auto* sys = AnimationSystem::Get();
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(sys->playerCount(), 1u);
    anim->SetEnabled(false);
    engine.RunFrames(4, kDt);
    EXPECT_FLOAT_EQ(X(), 2.5f); // held while disabled
    EXPECT_EQ(sys->playerCount(), 0u);
    anim->SetEnabled(true); // plays its default clip again
    engine.Step(kDt);
    // One frame from the start gives 0.5. Going on from where it was disabled would have given 3.
    EXPECT_FLOAT_EQ(X(), 0.5f);
    Destroy(go);
    // The frame after Destroy lets the removal take effect before the players are counted.
    engine.Step(kDt);
    EXPECT_EQ(sys->playerCount(), 0u);
}

TEST_F(AnimationTest, CopiesCarryTheirClips) {
    anim->clip = Slide("Loop", 1.f, 4, true);
    anim->AddClip(Slide("Other", 1.f, 2, false));
    GameObject* copy = Instantiate(go);
    auto* other = copy->GetComponent<Animation>();
    ASSERT_NE(other, nullptr);
    // The default clip counts too, although it was only assigned and not passed to AddClip.
    EXPECT_EQ(other->GetClipCount(), 2);
    engine.RunFrames(2, kDt);
    EXPECT_TRUE(other->IsPlaying("Loop"));
    // The copy plays its own default clip: two frames are a quarter of a second, and a quarter of
    // 4 is 1.
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 1.f);
}
