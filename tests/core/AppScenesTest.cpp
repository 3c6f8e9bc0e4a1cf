/*
 * Loads the registered first scene in a bare engine and checks that this alone brings up the app
 * object with its music, then switches screens and checks that both survive. Scenes must be
 * registered before they are loaded.
 */
#include "core/AppScenes.h"

#include <gtest/gtest.h>

#include "AppTestFixture.h"
#include "core/AudioHandler.h"
#include "engine/core/Scene.h"

using namespace apptest;

namespace {
// The engine is declared before the audio system because members are built in order and the
// install call needs it.
struct AppScenesTest : SettingsFixture {
    engine::Engine engine;
    std::shared_ptr<engine::AudioSystem> audio = engine::AudioSystem::Install(engine);
};
} // namespace

TEST_F(AppScenesTest, TheFirstSceneStartsTheAppObjectAndTheDefaultMusic) {
    KidsAppPlugin::RegisterAppScenes();
    engine::SceneManager::LoadSceneNow(KidsAppPlugin::kFirstScene);
    engine.RunFrames(2, kFrame);
    PluginManager* app = PluginManager::Instance();
    ASSERT_NE(app, nullptr);
    // The settings folder is fresh, so this start is counted as the first.
    EXPECT_EQ(engine::Settings::GetInt("OpenCount"), 1);
    auto* music = app->audioHandler()->_bgAudioSource.get();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.85f);
    EXPECT_EQ(music->clip(), app->commonSounds[0].audioClip);
    EXPECT_TRUE(music->loop());

    // A screen switch keeps the app object and its music going.
    engine::SceneManager::Register(1, "MainScreen", [] { engine::GameObject::Create("home"); });
    // The stand-alone scene registered at index 1 is the target, as the active build index
    // confirms below.
    app->SwitchScene(GameScene::MainScreen);
    engine.RunFor(2, kFrame);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(PluginManager::Instance(), app);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(app->IsTouchEnabled());
}
