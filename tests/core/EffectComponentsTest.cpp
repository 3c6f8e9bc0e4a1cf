/*
 * Steps small scenes by hand and checks that public fields on the effect components reach the
 * particle systems, sprites and labels they point to. The light controls apply their fields as
 * frames step, the background picks its sprite on enabling, and the label row settles within two
 * frames. Where a component acts on being enabled, its object is kept inactive until its fields
 * are filled.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/ChangableBG.h"
#include "core/Common/TextResizer.h"
#include "core/LightControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct EffectComponentsTest : ::testing::Test {
    Engine engine;
};

// Covers both forms, a single colour and a gradient, where every alpha is replaced and the colours
// stay.
TEST(GradientAlpha, EveryFormKeepsItsColoursAndTakesTheAlpha) {
    MinMaxGradient plain(Color(0.2f, 0.4f, 0.6f, 1));
    SetGradientAlpha(plain, 0.5f);
    EXPECT_FLOAT_EQ(plain.color.a, 0.5f);
    EXPECT_FLOAT_EQ(plain.color.g, 0.4f);
    MinMaxGradient graded(Gradient::TwoColors(Color(1, 0, 0, 1), Color(0, 0, 1, 0.2f)));
    SetGradientAlpha(graded, 0.f);
    EXPECT_FLOAT_EQ(graded.gradient.Evaluate(0).a, 0.f);
    // This end began with an alpha of 0.2, so the new value replaces it at both ends.
    EXPECT_FLOAT_EQ(graded.gradient.Evaluate(1).a, 0.f);
    EXPECT_FLOAT_EQ(graded.gradient.Evaluate(0).r, 1.f);
}

TEST_F(EffectComponentsTest, HazeLevelAndSwitchesReachTheParticles) {
    auto* firework = GameObject::Create("Firework");
    auto* sparks = firework->AddComponent<ParticleSystem>();
    // The light hangs below the firework because the control switches the particle lights on the
    // parent of the object it is given.
    auto* light = GameObject::Create("Light", firework->transform());
    auto* haze = GameObject::Create("Haze");
    auto* hazeParticles = haze->AddComponent<ParticleSystem>();
    hazeParticles->main.startColor = Color(0.9f, 0.8f, 0.7f, 1);

    auto* control = GameObject::Create("Control");
    // Kept inactive until the light and haze are assigned, so the component is not enabled with
    // empty fields.
    control->SetActive(false);
    auto* lc = control->AddComponent<LightControl>();
    lc->particleLight = light;
    lc->Haze = haze;
    control->SetActive(true);
    engine.Step(kFrame);
    // Without a level being set the haze uses 120 of 255, about 0.47. Only alpha changes; red
    // stays 0.9.
    EXPECT_NEAR(hazeParticles->main.startColor.color.a, 120.f / 255.f, 1e-5f);
    EXPECT_FLOAT_EQ(hazeParticles->main.startColor.color.r, 0.9f);
    EXPECT_TRUE(sparks->lights.enabled);

    lc->hazeLevel = 255;
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(hazeParticles->main.startColor.color.a, 1.f);
    lc->hazeLevel = 0;
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(hazeParticles->main.startColor.color.a, 0.f);
    EXPECT_TRUE(haze->activeSelf()) << "invisible haze keeps its object active";

    // Unlike level 0, this switch deactivates the haze object itself.
    lc->enableHaze = false;
    lc->enableLight = false;
    engine.Step(kFrame);
    EXPECT_FALSE(haze->activeSelf());
    EXPECT_FALSE(sparks->lights.enabled);
}

// This variant sits on the trail and fades the trail's colour rather than a separate haze object.
TEST_F(EffectComponentsTest, TrailHazeFollowsItsSwitch) {
    auto* parent = GameObject::Create("Rocket");
    auto* lightsOwner = parent->AddComponent<ParticleSystem>();
    auto* go = GameObject::Create("Trail", parent->transform());
    go->SetActive(false);
    auto* trail = go->AddComponent<ParticleSystem>();
    auto* lc = go->AddComponent<LightControl2>();
    // Pointing at its own object makes the rocket above it the owner of the lights.
    lc->particleLight = go;
    go->SetActive(true);
    engine.Step(kFrame);
    EXPECT_TRUE(trail->trails.enabled);
    // The level here is 200 of 255, about 0.78.
    EXPECT_NEAR(trail->trails.colorOverLifetime.color.a, 200.f / 255.f, 1e-5f);
    EXPECT_TRUE(lightsOwner->lights.enabled);
    lc->enableHaze = false;
    engine.Step(kFrame);
    EXPECT_FALSE(trail->trails.enabled);
}

TEST_F(EffectComponentsTest, BackgroundIsPickedFromTheListOnEachEnable) {
    auto* go = GameObject::Create("Background");
    go->SetActive(false);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    auto* bg = go->AddComponent<ChangableBG>();
    bg->allSpritesArray = {"Cloud", "Sun", "Star"};
    bg->targetSpriteRenderer = renderer;
    std::set<const Sprite*> seen;
    // Each round enables the object anew and so picks again. With even picks among three sprites,
    // 30 equal results in a row have a chance of 1 in 3 to the 29th.
    for (int i = 0; i < 30; ++i) {
        go->SetActive(true);
        ASSERT_NE(renderer->sprite, nullptr);
        seen.insert(renderer->sprite.get());
        go->SetActive(false);
    }
    EXPECT_GT(seen.size(), 1u);

    auto* ui = GameObject::Create("UiBackground");
    ui->AddComponent<ui::RectTransform>();
    ui->SetActive(false);
    auto* image = ui->AddComponent<ui::Image>();
    auto* uiBg = ui->AddComponent<ChangableBG>();
    // Sends the pick to the UI image instead of the sprite renderer; a list of one name makes the
    // result certain.
    uiBg->isSpriteRenderer = false;
    uiBg->allSpritesArray = {"Sun"};
    uiBg->targetImage = image;
    ui->SetActive(true);
    EXPECT_EQ(image->spriteName(), "Sun");
}

// One label is fitted to its box, and the size it ends up with is given to all the others.
TEST_F(EffectComponentsTest, RowOfLabelsSharesTheReferenceSize) {
    auto makeText = [](const char* n, int size) {
        auto* go = GameObject::Create(n);
        go->AddComponent<ui::RectTransform>()->SetSizeDelta({200, 60});
        auto* t = go->AddComponent<ui::Text>();
        t->text = n;
        t->fontSize = size;
        t->resizeTextForBestFit = true;
        return t;
    };
    ui::Text* reference = makeText("Elephant", 40);
    // Starts with best fit off to show that the resizer turns it on for the reference.
    reference->resizeTextForBestFit = false;
    ui::Text* a = makeText("Cat", 20);
    ui::Text* b = makeText("Hippopotamus", 30);
    auto* resizer = GameObject::Create("Row")->AddComponent<Tinyvale::MainApp::Scripts::Common::TextResizer>();
    resizer->_referenceText = reference;
    resizer->_textsToResize = {a, b};
    engine.RunFrames(2, kFrame);
    EXPECT_TRUE(reference->resizeTextForBestFit);
    for (ui::Text* t : {a, b}) {
        // Best fit must be off on the followers, or each would choose a size of its own again.
        EXPECT_FALSE(t->resizeTextForBestFit);
        EXPECT_EQ(t->fontSize, resizer->ReferenceSize());
    }
    EXPECT_GT(resizer->ReferenceSize(), 0);
}

} // namespace

namespace {
// The glow is a child of the light object, drawn additively and updated as frames step.
TEST_F(EffectComponentsTest, TheLightIsDrawnAsAGlowWhoseSizeAndBrightnessFollowRangeAndIntensity) {
    auto* firework = GameObject::Create("Firework");
    firework->AddComponent<ParticleSystem>();
    auto* light = GameObject::Create("Light", firework->transform());
    auto* lc = GameObject::Create("Control")->AddComponent<LightControl>();
    lc->particleLight = light;
    lc->lightRange = 150;
    lc->lightIntensity = 2;
    engine.Step(kFrame);
    auto* glow = lc->glow();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->transform()->parent(), light->transform());
    auto* renderer = glow->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material->blend, engine::BlendMode::Additive);
    // Scale grows in step with range: 150 gives 3 and 300 gives 6, one unit for every 50.
    EXPECT_FLOAT_EQ(glow->transform()->localScale().x, 3.f);
    EXPECT_FLOAT_EQ(renderer->color.a, 0.7f);

    lc->lightRange = 300;
    lc->lightIntensity = 10;
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(glow->transform()->localScale().x, 6.f);
    // Intensity 2 gave 0.7; at 10 the alpha stops at its ceiling of 1.
    EXPECT_FLOAT_EQ(renderer->color.a, 1.f);
    lc->enableLight = false;
    engine.Step(kFrame);
    // The glow is kept and only hidden when the light is switched off.
    EXPECT_FALSE(glow->activeSelf());
}
} // namespace
