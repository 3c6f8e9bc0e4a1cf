// The privacy-options button and the banner backdrop.
#include "AdsTestFixture.h"
#include "core/BannerSpriteHandler.h"
#include "core/ConsentPrivacyButton.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace apptest;
using namespace KidsAppPlugin::Scripts;

namespace {

struct ConsentAndBackdropTest : AdsFixture {
    engine::GameObject* MakeButton() {
        auto* go = engine::GameObject::Create("PrivacyButton");
        go->AddComponent<engine::ui::RectTransform>();
        go->AddComponent<engine::ui::Button>();
        go->AddComponent<ConsentPrivacyButton>();
        return go;
    }
};

// Pressing the button opens the network's privacy form, and closing that form leaves the button
// usable for another visit.
TEST_F(ConsentAndBackdropTest, ThePrivacyButtonIsInteractableWhenAnEntryPointIsRequiredAndOpensTheForm) {
    StartAds();
    Seconds(0.5f);
    auto* go = MakeButton();
    Frames(1);
    auto* button = go->GetComponent<engine::ui::Button>();
    EXPECT_TRUE(button->interactable);
    button->onClick.Invoke();
    EXPECT_TRUE(network->PrivacyFormShowing());
    network->DismissPrivacyForm();
    EXPECT_TRUE(button->interactable);
}

// Pass 0 requires the options but loses the network; pass 1 has the network but requires nothing.
// Either reason alone must remove the button.
TEST_F(ConsentAndBackdropTest, ThePrivacyButtonGoesWithoutNetworkOrWhenNotRequired) {
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c ? "not required" : "no network");
        engine::HouseAdNetwork::ConsentScript consent;
        consent.privacyOptionsRequired = c == 0;
        network->SetConsentScript(consent);
        StartAds();
        Seconds(0.5f);
        // Cut only after the ads have started and run for half a second, so the start itself does
        // not take place offline.
        if (c == 0) engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
        // A Ref turns false once its object is destroyed, which a raw pointer could not show.
        engine::Ref<engine::GameObject> go(MakeButton());
        Frames(1);
        EXPECT_FALSE(go);
        // The second pass needs a fresh fixture, so the first is taken down and set up by hand.
        // The test framework takes down the last one.
        if (c == 0) {
            TearDown();
            SetUp();
        }
    }
}

TEST_F(ConsentAndBackdropTest, TheBackdropHangsFromTheTopSizedToTheBannerOrHidesWithoutNetwork) {
    engine::Screen::SetResolution(1080, 2400);
    network->SetPixelsPerPoint(3);
    StartAds();
    Seconds(0.5f);
    auto* go = engine::GameObject::Create("BannerBackdrop");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    // Only the height is fitted to the banner: the width stays 20 while the height changes from 1
    // to 0.97.
    sprite->size = {20, 1};
    auto* handler = go->AddComponent<BannerSpriteHandler>();
    handler->bannerSpriteRenderer = sprite;
    Frames(3);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(sprite->size.x, 20.f);
    EXPECT_NEAR(sprite->size.y, 0.72f + 0.25f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().y, 5.76f, 1e-5f);
    // The resolution is global and would carry over into later tests.
    engine::Screen::SetResolution(1280, 720);
}

// Ads are not started and the network is away from the beginning, so the handler has no banner to
// size itself to and switches its object off.
TEST_F(ConsentAndBackdropTest, WithoutEverFindingTheNetworkTheBackdropIsHidden) {
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    auto* go = engine::GameObject::Create("BannerBackdrop");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    go->AddComponent<BannerSpriteHandler>()->bannerSpriteRenderer = sprite;
    Frames(2);
    EXPECT_FALSE(go->activeSelf());
}

} // namespace
