/*
 * Builds characters from named recipes through CharacterKit and checks their parts, states, faces,
 * events and clip lifetime. A test gets the CharacterRig from the built object, plays states on
 * the rig's animator, runs frames with Seconds or engine.Step, and then looks at part transforms,
 * mouth sprites or the events sent through OnClipEvent. Recipes are registered in SetUp, before a
 * character is built. Destroyed characters go away in a frame, so tests that destroy one step the
 * engine before going on.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "../render/RenderFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterKit.h"
#include "engine/core/Transform.h"
#include "support/ImageChecks.h"

using namespace engine;

namespace {

struct CharacterKitTest : RenderFixture {
    // The base SetUp has to be called by hand, since this override replaces it.
    void SetUp() override {
        RenderFixture::SetUp();
        CharacterKit::RegisterDefaults();
    }
    // Runs whole frames of 1/60 s until s is covered. The small margin keeps rounding in the
    // running sum from adding a frame, so 0.3 s is 18 frames. Zero or a negative value runs none.
    void Seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += 1.f / 60) engine.Step(1.f / 60);
    }
    std::string Current(CharacterRig* rig) { return rig->animator()->GetCurrentAnimatorStateInfo().name; }
};

TEST_F(CharacterKitTest, EveryRecipeBuildsItsPartsAndPlaysEveryClip) {
    ASSERT_GE(CharacterKit::Names().size(), 6u);
    for (const auto& name : CharacterKit::Names()) {
        // Adds the recipe's name to a failure message, as the same checks run for each recipe.
        SCOPED_TRACE(name);
        GameObject* go = CharacterKit::Build(name);
        auto* rig = go->GetComponent<CharacterRig>();
        ASSERT_NE(rig, nullptr);
        for (const char* part : {"Shadow", "Facing", "Rig", "Body", "Head", "ArmL", "ArmR", "Hand", "FootL", "FootR", "EyeL",
                                 "EyeR", "Mouth"})
            EXPECT_NE(rig->Part(part), nullptr) << part;
        // Every visible part has art of its own, not the missing-sprite stand-in.
        for (auto* r : rig->Renderers()) {
            ASSERT_NE(r->sprite, nullptr);
            EXPECT_GT(r->sprite->size().x, 0.1f);
        }
        // Read before a frame has run: building alone puts the character into its default state.
        EXPECT_EQ(Current(rig), "Idle");
        for (const auto& clip : CharacterKit::ClipNames()) {
            EXPECT_TRUE(rig->animator()->HasState(clip)) << clip;
            EXPECT_NE(CharacterKit::Clip(name, clip), nullptr) << clip;
        }
        Destroy(go);
        // Lets the deferred destroy take effect, so characters do not pile up from one recipe to
        // the next.
        engine.Step(1.f / 60);
    }
}

TEST_F(CharacterKitTest, OneShotClipsLeadOnAndLookUpHolds) {
    // The alias adds a state named Gulp that plays the Eat clip, and next makes Happy lead on to
    // Sad. The state Gulp is separate from the clip event of the same name recorded below.
    GameObject* go = CharacterKit::Build("Frog", nullptr, {.aliases = {{"Gulp", "Eat"}}, .next = {{"Happy", "Sad"}}});
    auto* rig = go->GetComponent<CharacterRig>();
    std::vector<std::string> events;
    rig->OnClipEvent.Add([&](const std::string& e) { events.push_back(e); });

    rig->animator()->Play("Eat");
    Seconds(1.6f);
    EXPECT_EQ(Current(rig), "Idle");
    EXPECT_EQ(events, (std::vector<std::string>{"Chomp", "Gulp"}));

    rig->animator()->Play("Gulp"); // an alias plays the kit's clip
    Seconds(0.3f);
    // The list ended with "Gulp" after the first run, so a "Chomp" at the end shows that the
    // aliased state has started the clip afresh and not yet reached its second event.
    EXPECT_EQ(events.back(), "Chomp");

    rig->animator()->Play("LookUp");
    Seconds(2);
    EXPECT_EQ(Current(rig), "LookUp");

    rig->animator()->Play("Happy"); // a game's own follow-on state
    Seconds(1.3f);
    EXPECT_EQ(Current(rig), "Sad");
}

TEST_F(CharacterKitTest, StatesSwapTheFaceAndMoveTheParts) {
    GameObject* go = CharacterKit::Build("Bear");
    auto* rig = go->GetComponent<CharacterRig>();
    auto* mouth = rig->Part("Mouth")->gameObject()->GetComponent<SpriteRenderer>();
    // Taken before the first frame, as the resting height that the raised hand is compared with.
    float handRest = rig->Part("Hand")->position().y;
    rig->animator()->Play("Happy");
    Seconds(0.3f);
    // The renderer pointer is fetched once: a change of face swaps the sprite on the same
    // component and does not replace the part.
    EXPECT_EQ(mouth->sprite->name, CharacterArt::MouthSprite("Grin"));
    EXPECT_GT(rig->Part("Hand")->position().y, handRest + 0.5f); // arms up
    EXPECT_GT(rig->Part("Rig")->localPosition().y, 0.1f);        // off the ground
    rig->animator()->Play("Sad");
    Seconds(0.5f);
    EXPECT_EQ(mouth->sprite->name, CharacterArt::MouthSprite("Sad"));
}

TEST_F(CharacterKitTest, FacesTheWayItMoves) {
    GameObject* go = CharacterKit::Build("Cat", nullptr, {.faceMovement = true});
    auto* rig = go->GetComponent<CharacterRig>();
    for (int i = 0; i < 30; ++i) {
        // Moves the root to the left by 0.05 in each frame, with no call to Face, so the turn can
        // come from the movement alone.
        go->transform()->SetPosition(go->transform()->position() + Vec3{-0.05f, 0, 0});
        engine.Step(1.f / 60);
    }
    EXPECT_TRUE(rig->facingLeft());
    // The Facing part is mirrored, so the root's own scale stays free for size. Face works at
    // once, without a frame in between.
    EXPECT_FLOAT_EQ(rig->Part("Facing")->localScale().x, -1);
    rig->Face(false);
    EXPECT_FLOAT_EQ(rig->Part("Facing")->localScale().x, 1);
}

TEST_F(CharacterKitTest, ASplitCharacterWalksWhileItsFaceIsStillOrReacting) {
    GameObject* go = CharacterKit::Build("Bunny", nullptr, {.defaultState = "Walk", .splitHead = true});
    auto* rig = go->GetComponent<CharacterRig>();
    ASSERT_NE(rig->headAnimator(), nullptr);
    // Splitting gives the head an animator of its own. Disabling it before the first frame must
    // leave the face with a proper first pose and not stop the body.
    rig->headAnimator()->SetEnabled(false); // the face holds its first pose
    auto* mouth = rig->Part("Mouth")->gameObject()->GetComponent<SpriteRenderer>();
    std::vector<std::string> events;
    rig->OnClipEvent.Add([&](const std::string& e) { events.push_back(e); });
    float footY = rig->Part("FootL")->localPosition().y, highest = footY;
    for (int i = 0; i < 40; ++i) {
        engine.Step(1.f / 60);
        // The highest point over the walk is kept, because the foot may be down again in the frame
        // where the loop ends.
        highest = std::max(highest, rig->Part("FootL")->localPosition().y);
    }
    EXPECT_GT(highest, footY + 0.08f); // the legs walk
    EXPECT_EQ(mouth->sprite->name, CharacterArt::MouthSprite("Smile"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "Step"), 2); // two steps in 0.67 s, each sent once

    rig->headAnimator()->SetEnabled(true);
    rig->headAnimator()->Play("Surprised");
    Seconds(0.2f);
    EXPECT_EQ(mouth->sprite->name, CharacterArt::MouthSprite("O"));
    // Current reads the body's animator, so the reaction on the head did not disturb the walk.
    EXPECT_EQ(Current(rig), "Walk");
}

TEST_F(CharacterKitTest, AnIdleAtFewerPosesASecondMovesEveryThirdFrameAndOtherStatesEveryFrame) {
    GameObject* slow = CharacterKit::Build("Frog", nullptr, {.idlePosesPerSecond = 20});
    GameObject* usual = CharacterKit::Build("Frog");
    auto* slowRig = slow->GetComponent<CharacterRig>();
    auto* usualRig = usual->GetComponent<CharacterRig>();
    // Frames on which the body's breath changed, over a second.
    auto changes = [&](CharacterRig* rig) {
        int n = 0;
        float last = rig->Part("Body")->localScale().y;
        for (int i = 0; i < 60; ++i) {
            engine.Step(1.f / 60);
            float now = rig->Part("Body")->localScale().y;
            // Exact comparison is intended: a held pose leaves the very same number, and any new
            // sample counts as a change.
            n += now != last;
            last = now;
        }
        return n;
    };
    // One frame is run first, so that the step from the built pose to the first played pose is not
    // counted.
    engine.Step(1.f / 60);
    // At 60 frames a second, 20 poses a second means a change in every third frame: 60 / 3 = 20,
    // give or take one for where the count starts.
    int slowChanges = changes(slowRig);
    EXPECT_GE(slowChanges, 19);
    EXPECT_LE(slowChanges, 21);
    // This call runs a further 60 frames, a later second than the one counted for the slow rig.
    // The limit is below 60 to leave room for frames in which the value happens to repeat.
    EXPECT_GE(changes(usualRig), 55);
    // The same breath, only sampled less often: the other clips keep every frame.
    slowRig->animator()->Play("Walk");
    float footY = slowRig->Part("FootL")->localPosition().y;
    int moved = 0;
    for (int i = 0; i < 20; ++i) {
        engine.Step(1.f / 60);
        float now = slowRig->Part("FootL")->localPosition().y;
        moved += now != footY;
        footY = now;
    }
    EXPECT_GE(moved, 18);
    // The kit's own idle clip is left as it was for every other character.
    EXPECT_EQ(CharacterKit::Clip("Frog", "Idle")->posesPerSecond, 0.f);
}

TEST_F(CharacterKitTest, UnknownRecipeBuildsAStandInAndSaysSo) {
    GameObject* go = CharacterKit::Build("Dragon");
    auto* rig = go->GetComponent<CharacterRig>();
    ASSERT_NE(rig, nullptr);
    // The rig carries the name of the look that was really built, the first default one, and not
    // the name that was asked for.
    EXPECT_EQ(rig->recipe, CharacterArt::DefaultLooks().front().name);
}

TEST_F(CharacterKitTest, HeightSetsTheSizeAndEveryPartIsDrawn) {
    camera->orthographicSize = 2.4f;
    camera->backgroundColor = Color(0.75f, 0.9f, 1, 1);
    Screen::SetResolution(600, 240);
    const auto names = CharacterKit::Names();
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject* go = CharacterKit::Build(names[i], nullptr, {.height = 2});
        // Characters stand two units apart from x = -5, so six of them end at x = 5. Odd ones play
        // Happy and even ones Idle.
        go->transform()->SetPosition({-5 + 2 * static_cast<float>(i), -1.6f, 0});
        auto* rig = go->GetComponent<CharacterRig>();
        rig->animator()->Play(i % 2 ? "Happy" : "Idle");
        // The head's top is about `height` above the soles.
        float top = rig->Part("Head")->position().y + 0.85f * go->transform()->localScale().y - go->transform()->position().y;
        // For height 2 the expected top is about 1.84 above the root, so anything from 1.54 to
        // 2.14 passes. The wide margin leaves room for recipes with different heads.
        EXPECT_NEAR(top, 2.f * 2.95f / 3.2f, 0.3f);
    }
    Seconds(0.25f);
    Image img;
    ASSERT_TRUE(Renderer::CaptureScreen(img));
    // Saves the picture for viewing when the variable is set; the outcome of the test does not
    // depend on it.
    if (const char* dump = std::getenv("TINYVALE_DUMP_DIR")) SavePngFile(std::string(dump) + "/characters.png", img);
    // At least a twentieth of the picture, 7200 of 144000 pixels, has to be colourful, which a
    // bare background or missing art should not reach.
    EXPECT_GT(testing_support::ColourfulPixels(img), 600 * 240 / 20);
}

} // namespace

// A recipe's clips stay while a character of it lives, go once none does, and are keyed again when a
// character is next built.
TEST_F(CharacterKitTest, ClipsGoOnceNoCharacterHoldsThemAndComeBackWhenBuiltAgain) {
    const std::string clip = CharacterKit::ClipNames().front();
    GameObject* go = CharacterKit::Build("Bear");
    // Held weakly, so that the test itself does not keep the clip alive and expired() shows
    // whether others do.
    std::weak_ptr<const AnimationClip> kept = CharacterKit::Clip("Bear", clip);
    ASSERT_FALSE(kept.expired());
    CharacterKit::ReleaseUnusedClips();
    EXPECT_FALSE(kept.expired());
    engine::Destroy(go);
    // The destroy is deferred; without this frame the character would still hold its clips and the
    // release would find none to drop.
    engine.Step(1.f / 60);
    EXPECT_GE(CharacterKit::ReleaseUnusedClips(), 1);
    EXPECT_TRUE(kept.expired());

    GameObject* again = CharacterKit::Build("Bear");
    EXPECT_NE(CharacterKit::Clip("Bear", clip), nullptr);
    Seconds(0.5f);
    EXPECT_FALSE(Current(again->GetComponent<CharacterRig>()).empty());
}
