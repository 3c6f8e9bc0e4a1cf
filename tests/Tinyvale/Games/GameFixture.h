#pragma once
#include <gtest/gtest.h>

#include "../../RyxBase/TestScreen.h"
#include "core/AudioHandler.h"
#include "core/PluginManager.h"
#include "core/PluginObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/PointerInput.h"
#include "support/TempDir.h"

namespace gametest {

// The app object (sounds and touch blocking go through it), the 200 x 200 test screen and pointer input,
// as a game finds them in the program. Pointer helpers take world points.
struct GameFixture : ::testing::Test {
    testing_support::TempDir dir;
    engine::Engine engine;
    PluginManager* app = nullptr;

    void SetUp() override {
        engine::Settings::Close();
        ASSERT_TRUE(engine::Settings::Open(dir / "settings.db"));
        BeforeAppStarts();
        engine::AudioSystem::Install(engine);
        KidsAppPlugin::CreatePluginObject();
        app = PluginManager::Instance();
        ASSERT_NE(app, nullptr);
        ASSERT_NE(MakeTestScreen(), nullptr);
        engine::ui::PointerInput::Install();
    }
    void TearDown() override {
        engine::ui::PointerInput::Uninstall();
        engine::Settings::Close();
    }
    virtual void BeforeAppStarts() {}

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.f / 60.f);
    }
    engine::AudioSource* Sounds() { return app->audioHandler()->_soundsAudioSource.get(); }
    void Pointer(engine::TouchPhase phase, engine::Vec2 world) {
        engine::Input::InjectPointer(0, phase, ScreenOf(world));
        Step();
    }
};

} // namespace gametest
