#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/PluginManager.h"
#include "core/PluginObject.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSystem.h"
#include "support/TempDir.h"

namespace apptest {

constexpr float kFrame = 1.f / 60.f;

// Stored settings in a fresh folder, open for the test.
struct SettingsFixture : ::testing::Test {
    testing_support::TempDir dir;
    void SetUp() override {
        engine::Settings::Close();
        ASSERT_TRUE(engine::Settings::Open(dir / "settings.db"));
    }
    void TearDown() override { engine::Settings::Close(); }
};

// Stored settings in a fresh folder, a headless engine with sound, and the plugin object after its
// first frame.
struct AppFixture : ::testing::Test {
    testing_support::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<engine::AudioSystem> audio;
    PluginManager* app = nullptr;

    void SetUp() override {
        engine::Settings::Close();
        ASSERT_TRUE(engine::Settings::Open(dir / "settings.db"));
        BeforeAppStarts();
        engine = std::make_unique<engine::Engine>();
        audio = engine::AudioSystem::Install(*engine);
        KidsAppPlugin::CreatePluginObject();
        app = PluginManager::Instance();
        ASSERT_NE(app, nullptr);
        engine->Step(kFrame);
    }
    void TearDown() override {
        engine.reset();
        engine::Settings::Close();
    }
    // Stored settings a test wants in place before the app starts.
    virtual void BeforeAppStarts() {}

    void Frames(int n) { engine->RunFrames(n, kFrame); }
    void Seconds(float s) { engine->RunFor(s, kFrame); }
    // From here on frames step without being drawn: tests of long schedules that read only state
    // spend nearly all their time in the software rasteriser otherwise.
    void SkipDrawing() {
        if (auto* render = engine::RenderSystem::Get()) render->SetFrameInterval(1 << 30);
    }
    // Draws one frame in n: tests that read state, not pixels, of screens they still want drawn.
    void DrawOneFrameIn(int n) {
        if (auto* render = engine::RenderSystem::Get()) render->SetFrameInterval(n);
    }
};

} // namespace apptest
