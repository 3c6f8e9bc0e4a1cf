/*
 * Checks three small scene components by driving them as a game would and reading back what
 * changed. A press and release reach a clickable object through the physics collider, sound events
 * are called by index, and a banner strip is resized once the ads run. The strip's tests use the
 * ads fixture, which supplies the fake network and the ads object, while the others need just the
 * framework fixture. Time moves on only when a test asks for frames or seconds.
 */
#include <gtest/gtest.h>

#include "RyxBase/Common/Scripts/BannerAdAreaHandler.h"
#include "RyxBase/Common/Scripts/EventAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "core/AdsTestFixture.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace Tinyvale::Games::Common::Scripts;

struct FeedbackTest : frameworktest::FrameworkFixture {};

TEST_F(FeedbackTest, ATappedObjectReportsItselfMarksThePadAndGoesWhenItsTestSaysSo) {
    auto* go = Build([](engine::GameObject& g) {
        g.transform()->SetPosition({1, 1, 0});
        g.AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        g.AddComponent<ObjectClickHandler>()->_tapSound = engine::SoundSynth::Get("pop_balloon");
    });
    auto* handler = go->GetComponent<ObjectClickHandler>();
    engine::GameObject* tapped = nullptr;
    std::vector<int> order;
    handler->OnTap.Add([&](engine::GameObject* g) {
        tapped = g;
        order.push_back(1);
    });
    handler->OnTap.Add([&](engine::GameObject*) { order.push_back(2); }); // a second handler runs too, after the first
    // Cleared first, so that the true found below can come only from this tap.
    app->Padtapped = false;
    Press({1, 1, 0});
    Release({1, 1, 0});
    EXPECT_EQ(tapped, go);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(app->Padtapped);

    // The reference tests false once the object is destroyed, which the raw pointer could not
    // show.
    engine::Ref<engine::GameObject> ref = go;
    // At y = 1 the test answers false and the object stays through two frames; moved to y = 4, it
    // answers true and the object goes.
    handler->CheckDestroyFunc = [](engine::Vec2 p) { return p.y > 3; };
    Frames(2);
    EXPECT_TRUE(ref);
    go->transform()->SetPosition({1, 4, 0});
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(FeedbackTest, AnAnimationEventSoundOutsideTheListIsLoggedAndSkipped) {
    auto* go = engine::GameObject::Create("Sounds");
    auto* sounds = go->AddComponent<EventAudioHandler>();
    // With one clip, 0 is the sole valid index, so 3 and -1 try both sides of the range.
    sounds->_audioClips.push_back(engine::SoundSynth::Get("pop_balloon"));
    engine::LogCapture log;
    sounds->PlayAudio(0);
    EXPECT_FALSE(log.Contains("no clip"));
    sounds->PlayAudio(3);
    sounds->PlayAudio(-1);
    EXPECT_EQ(log.Count("no clip at index"), 2);
}

struct BannerStripTest : apptest::AdsFixture {
    // The resolution is static state of the engine's screen, so it is reset here or it would carry
    // over into later tests.
    void TearDown() override {
        AdsFixture::TearDown();
        engine::Screen::ResetSettings();
    }
};

TEST_F(BannerStripTest, TheStripReservesTheBannersHeightPlusTwentyOnceAdsHaveStarted) {
    engine::Screen::SetResolution(1920, 1080);
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* strip = engine::GameObject::Create("Banner Strip", canvas->transform());
    auto* rt = strip->AddComponent<engine::ui::RectTransform>();
    // The width of 300 must survive, while the height of 40 gives way to 100 + 20 = 120.
    rt->SetSizeDelta({300, 40});
    auto* image = strip->AddComponent<engine::ui::Image>();
    strip->AddComponent<BannerAdAreaHandler>();
    Frames(2);
    EXPECT_FALSE(image->enabled()); // hidden until the ads have started

    network->SetPixelsPerPoint(2); // a 50-point banner is 100 pixels
    network->QueueLoad(engine::HouseAdScript::Fill(1), "unit-banner");
    StartAds();
    Seconds(1.2f);
    // Asserted before the strip is looked at, because the expected 120 rests on this height.
    ASSERT_FLOAT_EQ(ads->GetGameBannerAdHeight(), 100.f);
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 120.f);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 300.f);
}

} // namespace
