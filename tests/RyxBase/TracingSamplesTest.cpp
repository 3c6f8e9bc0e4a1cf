#include <gtest/gtest.h>

#include "RyxBase/Core/GameTemplates/Coloring/ColoringSprite.h"
#include "core/AudioHandler.h"
#include "core/CommonSound.h"
#include "core/PluginManager.h"
#include "core/PluginObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Settings.h"
#include "support/TempDir.h"
#include "RyxBase/Core/GameTemplates/Tracing/TracingGameManager.h"
#include "RyxBase/Samples/TracingSamples.h"
#include "RyxBase/TraceCurve/GeometryContainer.h"
#include "RyxBase/TraceCurve/TraceInput.h"
#include "RyxBase/TraceCurve/TracePainter.h"
#include "TestScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerInput.h"
#include "support/ImageChecks.h"

using namespace RyxBase::Samples;
using engine::Vec2;
using engine::Vec3;

namespace {
// The app object is there, as in the program, so the samples' sounds go through it.
struct SampleFixture : ::testing::Test {
    testing_support::TempDir dir;
    engine::Engine engine;
    PluginManager* app = nullptr;
    void SetUp() override {
        engine::Settings::Close();
        ASSERT_TRUE(engine::Settings::Open(dir / "settings.db"));
        engine::AudioSystem::Install(engine);
        KidsAppPlugin::CreatePluginObject();
        app = PluginManager::Instance();
        ASSERT_NE(app, nullptr);
        ASSERT_NE(MakeTestScreen(), nullptr);
        RegisterTracingSamples();
        // As the program does: presses reach the objects' colliders.
        engine::ui::PointerInput::Install();
    }
    void TearDown() override {
        engine::ui::PointerInput::Uninstall();
        engine::Settings::Close();
    }
    engine::AudioSource* Sounds() { return app->audioHandler()->_soundsAudioSource.get(); }
    // Only this shared sound can still play.
    void KeepOnly(CommonSound name) {
        std::erase_if(app->commonSounds, [name](const AudioPairs& p) { return p.name != name; });
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.f / 60.f);
    }
    void Touch(engine::TouchPhase phase, Vec2 world) {
        engine::Input::InjectPointer(0, phase, ScreenOf(world));
        Step();
    }
};
} // namespace

TEST_F(SampleFixture, TracingTheLetterRevealsThePictureAndCompletes) {
    engine::GameObject* root = engine::Instantiate(kTracingSample, nullptr);
    ASSERT_NE(root, nullptr);
    Step(2);
    auto* input = root->GetComponentInChildren<TraceCurve::TraceInput>();
    auto* container = root->GetComponentInChildren<TraceCurve::GeometryContainer>();
    auto* painter = root->GetComponentInChildren<TraceCurve::TracePainter>();
    auto* manager = root->GetComponent<RyxBase::Core::GameTemplates::Tracing::TracingGameManager>();
    ASSERT_TRUE(input && container && painter && manager);
    ASSERT_EQ(container->SegmentsData.size(), 3u);
    int completed = 0;
    manager->OnTraceComplete.AddListener([&] { ++completed; });
    ASSERT_NE(Sounds(), nullptr);
    KeepOnly(CommonSound::RightFeedback);

    // Stem and hook in one drag, along their own points, in finger-sized moves.
    Vec2 at = container->SegmentsData[0].Points.front().xy();
    Touch(engine::TouchPhase::Began, at);
    for (int g = 0; g < 2; ++g)
        for (const Vec3& p : container->SegmentsData[static_cast<size_t>(g)].Points) {
            for (int k = 1; k <= 4; ++k) Touch(engine::TouchPhase::Moved, at + (p.xy() - at) * (k / 4.f));
            at = p.xy();
        }
    Vec3 end = container->SegmentsData[1].Points.back();
    Touch(engine::TouchPhase::Moved, {end.x - 0.5f, end.y + 0.3f});
    EXPECT_EQ(input->geometryIndex(), 2);
    float traced = painter->brushRenderer().CoveredFraction();
    EXPECT_GT(traced, 0.02f);
    Touch(engine::TouchPhase::Ended, end.xy());
    // The brush glides to the dot; one press on it finishes the letter.
    Step(60);
    Vec3 dot = container->SegmentsData[2].Points.front();
    EXPECT_FALSE(Sounds()->isPlaying());
    Touch(engine::TouchPhase::Began, dot.xy());
    Touch(engine::TouchPhase::Ended, dot.xy());
    EXPECT_TRUE(input->finished());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Sounds()->isPlaying()); // the right-answer sound
    // The whole letter shows, in its own shape: not the picture's whole rectangle.
    Step(2);
    float shown = painter->brushRenderer().CoveredFraction();
    EXPECT_GT(shown, traced);
    EXPECT_LT(shown, 0.5f);
}

TEST_F(SampleFixture, TappingAPartOfTheHouseFillsItWithColour) {
    engine::GameObject* root = engine::Instantiate(kColoringSample, nullptr);
    ASSERT_NE(root, nullptr);
    auto* coloring = root->GetComponentInChildren<RyxBase::Core::GameTemplates::Coloring::ColoringSprite>();
    ASSERT_NE(coloring, nullptr);
    Step(10); // a frame for each part to get ready
    ASSERT_TRUE(coloring->Loaded());
    engine::Image before;
    ASSERT_TRUE(engine::Renderer::CaptureScreen(before));
    // The roof's middle: canvas (256, 340) of the 512 px drawing at 64 px a unit.
    Touch(engine::TouchPhase::Began, {0, (340 - 256) / 64.f});
    Touch(engine::TouchPhase::Ended, {0, (340 - 256) / 64.f});
    EXPECT_EQ(coloring->bucketFillsRunning(), 1u);
    Step(60);
    EXPECT_EQ(coloring->bucketFillsRunning(), 0u);
    engine::Image after;
    ASSERT_TRUE(engine::Renderer::CaptureScreen(after));
    EXPECT_GT(testing_support::ColourfulPixels(after), testing_support::ColourfulPixels(before) + 200);
    // Only the roof took paint.
    auto steps = [&](const char* part) {
        auto* t = root->transform()->Find(std::string("House/") + part);
        return t ? t->GetComponent<engine::PaintManager>()->stateController().steps() : -1;
    };
    EXPECT_EQ(steps("Wall"), 0);
    EXPECT_EQ(steps("Roof"), 1);
    // The door lies over the wall: a press on it fills the door, not the wall around it.
    Touch(engine::TouchPhase::Began, {0, (100 - 256) / 64.f});
    Touch(engine::TouchPhase::Ended, {0, (100 - 256) / 64.f});
    Step(60);
    EXPECT_EQ(steps("Door"), 1);
    EXPECT_EQ(steps("Wall"), 0);
}
