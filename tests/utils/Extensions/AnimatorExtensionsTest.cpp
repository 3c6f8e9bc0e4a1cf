/*
 * Checks that an animator can be asked about its current state by name or by hash, that the answer
 * follows a call to Play, and that a null animator gives false.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "utils/Extensions/AnimatorExtensions.h"

using Library::Extensions::AnimatorExtensions;

TEST(AnimatorExtensions, IsPlayingComparesTheCurrentStateByNameOrHash) {
    engine::Engine engine;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(engine::MakeEmptyClip("Idle", 1.f));
    controller->AddState(engine::MakeEmptyClip("Jump", 0.5f));
    auto* animator = engine::GameObject::Create("a")->AddComponent<engine::Animator>();
    animator->SetController(controller);
    // Play has not been called yet, so Idle, the first state added, is expected to be current once
    // one frame has run.
    engine.Step(0.02f);
    EXPECT_TRUE(AnimatorExtensions::IsPlaying(animator, "Idle"));
    EXPECT_FALSE(AnimatorExtensions::IsPlaying(animator, "Jump"));
    animator->Play("Jump");
    engine.Step(0.02f);
    EXPECT_TRUE(AnimatorExtensions::IsPlaying(animator, engine::Animator::StringToHash("Jump"), 0));
    EXPECT_FALSE(AnimatorExtensions::IsPlaying(nullptr, "Jump"));
}
