/*
 * Presses, slides and sound calls are put to a surprise balloon built by hand, to check what is
 * left in the scene and what is heard. Make assembles the balloon with its hanging gift, links the
 * data setter to the tap handler and runs a frame before a test touches it. The balloon and the
 * gift are kept as Ref, which turns empty on destruction, so the tests can ask about them after
 * the pop; the plain tap pointer is good only while the balloon lives.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/Balloons/Common/BalloonTemplates.h"
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/BalloonDataSetter.h"
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/BalloonTapHandler.h"
#include "core/PluginManager.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "support/FrameworkFixture.h"

namespace {

namespace sp = Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts;

struct SurprisePopBalloonTest : frameworktest::FrameworkFixture {
    sp::BalloonTapHandler* tap = nullptr;
    engine::Ref<engine::GameObject> balloon, attachment;
    int pops = 0;

    void SetUp() override {
        FrameworkFixture::SetUp();
        BalloonTemplates::RegisterBalloonTemplates();
    }
    // The gift hangs as a child at y -1.2, below the balloon's 0.8 radius. With fallingAttachment
    // set, an active gift outlives the pop, while an inactive one is destroyed with the balloon.
    void Make(bool attachmentActive, bool fallingAttachment) {
        auto* go = Build([&](engine::GameObject& g) {
            g.AddComponent<engine::CircleCollider2D>()->SetRadius(0.8f);
            auto* gift = engine::GameObject::Create("Gift", g.transform());
            gift->transform()->SetLocalPosition({0, -1.2f, 0});
            gift->SetActive(attachmentActive);
            auto* t = g.AddComponent<sp::BalloonTapHandler>();
            t->popEffectTemplate = BalloonTemplates::kPopEffect;
            t->popEffectScaleFactor = 1;
            t->attachmentObject = engine::Ref<engine::GameObject>(gift);
            t->doAttachmentSRLogic = fallingAttachment;
            t->popAudio = engine::SoundSynth::Get("pop_balloon");
            auto* setter = g.AddComponent<sp::BalloonDataSetter>();
            setter->balloonTapHandler = engine::Ref<sp::BalloonTapHandler>(t);
        });
        balloon = engine::Ref<engine::GameObject>(go);
        tap = go->GetComponent<sp::BalloonTapHandler>();
        attachment = tap->attachmentObject;
        tap->OnDown.Add([this](engine::GameObject*, engine::Vec3) { ++pops; });
        engine->Step(apptest::kFrame);
    }
};

TEST_F(SurprisePopBalloonTest, APressAndASlideOntoTheSameBalloonPopItOnce) {
    Make(true, true);
    Press({0, 0, 0});
    EXPECT_EQ(pops, 1);
    // Both moves stay inside the 0.8 radius (0.3, 0.2 is about 0.36 from the centre), so the
    // finger slides over the place where the balloon was pressed.
    MoveTo({0.3f, 0.2f, 0});
    MoveTo({-0.3f, 0, 0});
    Release({-0.3f, 0, 0});
    EXPECT_FALSE(balloon);
    auto* effect = engine::GameObject::Find("BalloonPopEffect(Clone)");
    ASSERT_NE(effect, nullptr);
    engine::Ref<engine::GameObject> effectRef(effect);
    // The falling gift stays in the scene; the burst clears itself after 3 seconds.
    engine->RunFor(3.1f, apptest::kFrame);
    EXPECT_TRUE(attachment);
    EXPECT_FALSE(effectRef);
}

TEST_F(SurprisePopBalloonTest, AnInactiveAttachmentGoesWithTheBalloon) {
    Make(false, true);
    Press({0, 0, 0});
    Release({0, 0, 0});
    EXPECT_FALSE(balloon);
    EXPECT_FALSE(attachment);
}

TEST_F(SurprisePopBalloonTest, TheDefaultPopSoundCanBeMutedLeavingTheVoiceOver) {
    struct Case { bool mute; bool voiceOver; bool heard; };
    for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "mute " << c.mute << " voice-over " << c.voiceOver);
        // Silences what the previous case left playing, or its sound could make the muted case
        // look heard.
        app->StopSound();
        Make(true, false);
        tap->GetComponent<sp::BalloonDataSetter>()->SetStopDefaultPopAudio(c.mute);
        tap->isVoiceOvers = c.voiceOver;
        if (c.voiceOver) tap->voiceOverPopAudio = engine::SoundSynth::Get("chime");
        tap->PlayPopSound();
        EXPECT_EQ(app->IsSoundPlaying(), c.heard);
        engine::Destroy(balloon.get());
        engine->Step(apptest::kFrame);
    }
}

} // namespace
