/*
 * Checks the component that builds a tween from its own settings and plays it on its game object.
 * A test adds the component, fills in the fields and then runs the engine, so settings written
 * before the first run still take effect. Control goes either through the component itself or
 * through static calls that act on the animations sharing an id and return how many they reached.
 * The engine runs at 60 frames a second, so midway positions get wide tolerances and end values
 * tight ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

struct TweenAnimationTest : ::testing::Test {
    Engine engine;
    void Run(float s) { engine.RunFor(s, 1.f / 60.f); }
    // The defaults give a one second animation that has no id and plays by itself. Linear ease
    // makes half the time mean half the way, which the midway checks rely on. With autoPlay off
    // the animation waits for a play call.
    TweenAnimation* Make(TweenRecipe recipe, Vec3 end, float duration = 1.f, std::string id = "", bool autoPlay = true) {
        auto* go = GameObject::Create("animated");
        auto* a = go->AddComponent<TweenAnimation>();
        a->recipe = recipe;
        a->endValue = end;
        a->duration = duration;
        a->id = std::move(id);
        a->autoPlay = autoPlay;
        a->ease = Ease::Linear;
        return a;
    }
};

TEST_F(TweenAnimationTest, EachTransformRecipeReachesItsEndValue) {
    struct Case {
        TweenRecipe recipe;
        Vec3 end;
    };
    const Case cases[] = {
        {TweenRecipe::Move, {3, -2, 0}},  {TweenRecipe::LocalMove, {1, 4, 0}}, {TweenRecipe::Scale, {2, 0.5f, 1}},
        {TweenRecipe::Rotate, {0, 0, 90}}, {TweenRecipe::LocalRotate, {0, 0, -45}},
    };
    std::vector<TweenAnimation*> made;
    for (auto& c : cases) made.push_back(Make(c.recipe, c.end, 0.5f));
    Run(0.25f);
    // 0.25 of 0.5 seconds towards x = 3 gives 1.5.
    EXPECT_NEAR(made[0]->transform()->position().x, 1.5f, 0.1f) << "halfway at half time";
    Run(0.5f);
    for (size_t i = 0; i < made.size(); ++i) {
        auto* t = made[i]->transform();
        // Each recipe is read back through its own getter, so mixing up world and local space or
        // the wrong property would show.
        Vec3 got = cases[i].recipe == TweenRecipe::Move        ? t->position()
                   : cases[i].recipe == TweenRecipe::LocalMove ? t->localPosition()
                   : cases[i].recipe == TweenRecipe::Scale     ? t->localScale()
                   : cases[i].recipe == TweenRecipe::Rotate    ? t->eulerAngles()
                                                               : t->localEulerAngles();
        Vec3 want = cases[i].end;
        // Adding 720 first keeps the remainder positive for the angles used here: -45 becomes 675
        // and then 315, the same as an angle read back as 315.
        auto wrap = [](float a) { return std::fmod(a + 720.f, 360.f); }; // angles may read back in 0..360
        if (cases[i].recipe == TweenRecipe::Rotate || cases[i].recipe == TweenRecipe::LocalRotate) {
            got.z = wrap(got.z);
            want.z = wrap(want.z);
        }
        EXPECT_NEAR(got.x, want.x, 1e-3f) << "case " << i;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << "case " << i;
        EXPECT_NEAR(got.z, want.z, 1e-3f) << "case " << i;
        // The finished state can still be asked for after the tween has ended.
        EXPECT_TRUE(made[i]->IsComplete()) << "case " << i;
    }
}

TEST_F(TweenAnimationTest, FadeColourAndAnchoredPositionFindTheirOwnTargets) {
    auto* sprite = Make(TweenRecipe::Fade, {}, 0.5f);
    sprite->endAlpha = 0.2f;
    // The renderer is added after the animation but before the first run, so the target has to be
    // looked up no earlier than that.
    auto* sr = sprite->gameObject()->AddComponent<SpriteRenderer>();

    auto* tinted = Make(TweenRecipe::Color, {}, 0.5f);
    tinted->endColor = Color(1, 0, 0, 1);
    auto* tintedSr = tinted->gameObject()->AddComponent<SpriteRenderer>();

    // Built without the helper, so these two keep the component's own default ease. That does no
    // harm, as only end values are checked.
    auto* panel = GameObject::Create("panel");
    auto* rt = panel->AddComponent<ui::RectTransform>();
    auto* image = panel->AddComponent<ui::Image>();
    auto* slide = panel->AddComponent<TweenAnimation>();
    slide->recipe = TweenRecipe::AnchorPos;
    slide->endValue = {0, -150, 0};
    slide->duration = 0.5f;
    auto* fadeUi = GameObject::Create("group");
    auto* group = fadeUi->AddComponent<ui::CanvasGroup>();
    auto* groupFade = fadeUi->AddComponent<TweenAnimation>();
    groupFade->recipe = TweenRecipe::Fade;
    groupFade->endAlpha = 0;
    groupFade->duration = 0.5f;

    auto* nothing = Make(TweenRecipe::Fade, {}, 0.5f);
    Run(0.6f);
    EXPECT_NEAR(sr->color.a, 0.2f, 1e-3f);
    EXPECT_NEAR(tintedSr->color.g, 0.f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, -150.f, 1e-3f);
    EXPECT_NEAR(group->alpha, 0.f, 1e-3f);
    EXPECT_NEAR(image->color.a, 1.f, 1e-3f) << "a rect with an image but no fade recipe keeps its colour";
    EXPECT_FALSE(nothing->tween()) << "an object with nothing to fade gets no tween, only a warning";
    // Playing without a tween must do nothing, and the frames after it must run through.
    nothing->Play();
    Run(0.1f);
}

TEST_F(TweenAnimationTest, IdsPlayOnlyTheirOwnAnimationsAndCompletionIsRaisedOnce) {
    auto* panel = Make(TweenRecipe::Move, {0, 1, 0}, 0.3f, "panel");
    TweenAnimation* items[3];
    int itemsDone[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // autoPlay is off, so these wait until the panel's completion plays them.
        items[i] = Make(TweenRecipe::Scale, {2, 2, 2}, 0.2f, "", false);
        items[i]->SetId("Hay" + std::to_string(i));
        // The index is captured by value so that each listener counts into its own slot; the array
        // is captured by reference so the test sees the counts.
        items[i]->onComplete.AddListener([&itemsDone, i] { ++itemsDone[i]; });
    }
    int panelDone = 0;
    panel->onComplete.AddListener([&] {
        ++panelDone;
        // Played from inside another animation's completion event, so starting tweens while one is
        // being finished has to work.
        EXPECT_EQ(TweenAnimation::PlayById("Hay0"), 1);
        EXPECT_EQ(TweenAnimation::PlayById("Hay2"), 1);
    });
    Run(0.2f);
    EXPECT_NEAR(items[0]->transform()->localScale().x, 1.f, 1e-4f) << "waits for a play";
    // The panel ends at 0.3 and the two items it starts need 0.2 more, so all is done well before
    // 0.7. The middle item was never played and keeps its scale.
    Run(0.5f);
    EXPECT_EQ(panelDone, 1);
    EXPECT_EQ(itemsDone[0], 1);
    EXPECT_EQ(itemsDone[1], 0);
    EXPECT_EQ(itemsDone[2], 1);
    EXPECT_NEAR(items[1]->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(items[2]->transform()->localScale().x, 2.f, 1e-4f);
    Run(1.f);
    EXPECT_EQ(panelDone, 1) << "a finished animation stays finished";
    // An id without a match is no error; the call just reports 0.
    EXPECT_EQ(TweenAnimation::PlayById("nobody"), 0);
}

TEST_F(TweenAnimationTest, CompletionIsSilentWhenItsFlagIsOff) {
    auto* a = Make(TweenRecipe::Move, {1, 0, 0}, 0.1f);
    // The flag silences the event only: the animation still finishes, and the listener stays
    // attached without being called.
    a->hasOnComplete = false;
    int done = 0;
    a->onComplete.AddListener([&] { ++done; });
    Run(0.3f);
    EXPECT_TRUE(a->IsComplete());
    EXPECT_EQ(done, 0);
}

// The move covers 4 units in one second, so each quarter second is one unit. The steps build on
// each other: held at about 2, on to 3 after resuming, back to 0, then 2 again after the restart.
TEST_F(TweenAnimationTest, PauseResumeRestartAndRewindControlOneAnimation) {
    auto* a = Make(TweenRecipe::Move, {4, 0, 0}, 1.f, "m");
    Run(0.5f);
    EXPECT_EQ(TweenAnimation::PauseById("m"), 1);
    float held = a->transform()->position().x;
    Run(0.5f);
    EXPECT_FLOAT_EQ(a->transform()->position().x, held);
    a->Resume();
    Run(0.25f);
    EXPECT_NEAR(a->transform()->position().x, 3.f, 0.1f);
    EXPECT_EQ(TweenAnimation::RewindById("m"), 1);
    EXPECT_FLOAT_EQ(a->transform()->position().x, 0.f) << "rewound to the start";
    Run(0.5f);
    EXPECT_FLOAT_EQ(a->transform()->position().x, 0.f) << "and waits there";
    EXPECT_EQ(TweenAnimation::RestartById("m"), 1);
    Run(0.5f);
    EXPECT_NEAR(a->transform()->position().x, 2.f, 0.1f);
    // Complete jumps to the end at once; the next check reads 4 without another frame.
    EXPECT_EQ(TweenAnimation::CompleteById("m"), 1);
    EXPECT_FLOAT_EQ(a->transform()->position().x, 4.f);
    a->Play();
    Run(0.25f);
    EXPECT_NEAR(a->transform()->position().x, 1.f, 0.1f) << "playing a finished animation starts it again";
}

TEST_F(TweenAnimationTest, LoopsYoyoRaiseEachStepAndTheEndOnce) {
    auto* a = Make(TweenRecipe::Move, {2, 0, 0}, 0.5f);
    // Three passes of 0.5 seconds go out, back and out, so the animation ends at 2 and not at its
    // start. At 0.75 it is halfway through the second pass, at 1.
    a->loops = 3;
    a->loopType = LoopType::Yoyo;
    int steps = 0, done = 0;
    a->onStepComplete.AddListener([&] { ++steps; });
    a->onComplete.AddListener([&] { ++done; });
    Run(0.75f);
    EXPECT_NEAR(a->transform()->position().x, 1.f, 0.1f) << "on its way back";
    Run(1.f);
    // The last pass raises its step event too, besides the one completion.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(a->transform()->position().x, 2.f, 1e-3f);

    auto* endless = Make(TweenRecipe::Scale, {3, 3, 3}, 0.5f);
    endless->loops = -1;
    // Asked for before the first frame and with endless loops, where it must not stop the
    // animation.
    endless->Complete();
    Run(2.2f);
    EXPECT_TRUE(endless->IsPlaying()) << "endless loops have no end to jump to";
}

TEST_F(TweenAnimationTest, RelativeAndFromStartWhereTheObjectIs) {
    // The position and the relative flag are set after creation but before the first run. The end
    // value is then added to where the object stands: 5 + 1 = 6.
    auto* by = Make(TweenRecipe::Move, {1, 1, 0}, 0.2f);
    by->transform()->SetPosition({5, 5, 0});
    by->relative = true;
    auto* from = Make(TweenRecipe::Scale, {0, 0, 0}, 0.2f);
    from->isFrom = true;
    // One frame is about 0.083 of the 0.2 seconds, so the scale is near 0.08. Played the normal
    // way it would be near 0.92.
    Run(1.f / 60.f);
    EXPECT_LT(from->transform()->localScale().x, 0.2f) << "from zero at once";
    Run(0.3f);
    EXPECT_NEAR(by->transform()->position().x, 6.f, 1e-3f);
    EXPECT_NEAR(from->transform()->localScale().x, 1.f, 1e-3f);
}

// The path is 4 + 4 = 8 units long and takes 2 seconds, so the object flies 4 units a second. One
// second brings it to the corner, half a second more to y = 2.
TEST_F(TweenAnimationTest, PathRecipeFliesFromItsFirstPointAndRewindsThere) {
    auto* a = Make(TweenRecipe::Path, {}, 2.f, "hole", false);
    a->waypoints = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
    a->pathType = PathType::Linear;
    a->loops = -1;
    // Placed away from the path to show that the waypoints are absolute and that the object is put
    // on the first one even before it is played.
    a->transform()->SetPosition({9, 9, 0});
    Run(0.5f);
    EXPECT_EQ(a->transform()->position(), (Vec3{0, 0, 0})) << "put on its first point, waiting";
    TweenAnimation::PlayById("hole");
    Run(1.f);
    EXPECT_NEAR(a->transform()->position().x, 4.f, 0.15f);
    TweenAnimation::PauseById("hole");
    Vec3 held = a->transform()->position();
    Run(0.5f);
    EXPECT_EQ(a->transform()->position(), held);
    TweenAnimation::ResumeById("hole");
    Run(0.5f);
    EXPECT_NEAR(a->transform()->position().y, 2.f, 0.15f);
    a->Rewind();
    EXPECT_NEAR(a->transform()->position().x, 0.f, 1e-4f);
    EXPECT_NEAR(a->transform()->position().y, 0.f, 1e-4f);
    a->Restart();
    // 2.5 seconds is one full loop and half a second of the next, which is 2 units along the first
    // segment.
    Run(2.5f);
    EXPECT_NEAR(a->transform()->position().x, 2.f, 0.15f) << "loops back to the start";
    EXPECT_NEAR(a->transform()->position().y, 0.f, 0.15f);
}

TEST_F(TweenAnimationTest, DestroyedAnimationsAreNoLongerReachedById) {
    auto* a = Make(TweenRecipe::Move, {1, 0, 0}, 0.2f, "gone", false);
    auto* b = Make(TweenRecipe::Move, {1, 0, 0}, 0.2f, "gone", false);
    Run(1.f / 60.f);
    // The first one's completion destroys the second: playing both by id stays safe.
    a->onComplete.AddListener([b] { Destroy(b->gameObject()); });
    // Both are alive at this moment and count; the second is destroyed only later, when the first
    // completes.
    EXPECT_EQ(TweenAnimation::PlayById("gone"), 2);
    Run(0.5f);
    // Only the first is left: a finished animation can still be found by id, a destroyed one
    // cannot.
    EXPECT_EQ(TweenAnimation::FindById("gone").size(), 1u);
    Destroy(a->gameObject());
    // A frame is run so the destruction has taken place before the lookup.
    Run(1.f / 60.f);
    EXPECT_EQ(TweenAnimation::PlayById("gone"), 0);
}

// The copy must carry the settings and also be found by the shared id, next to the original. No
// frame is run, so both are reachable by id before the engine has stepped.
TEST_F(TweenAnimationTest, TemplateCopiesKeepTheirSettings) {
    auto* a = Make(TweenRecipe::Scale, {2, 2, 2}, 0.4f, "SpriteScale", false);
    a->loops = 2;
    a->loopType = LoopType::Yoyo;
    auto* copy = Instantiate(a->gameObject());
    auto* c = copy->GetComponent<TweenAnimation>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->id, "SpriteScale");
    EXPECT_EQ(c->recipe, TweenRecipe::Scale);
    EXPECT_EQ(c->loops, 2);
    EXPECT_FALSE(c->autoPlay);
    EXPECT_EQ(TweenAnimation::FindById("SpriteScale").size(), 2u);
}

} // namespace
