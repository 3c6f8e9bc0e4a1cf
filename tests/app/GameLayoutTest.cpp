/*
 * Starts the whole app headless at several screen shapes, opens each built game in turn and
 * compares the screen boxes of its active controls with that of the back button. The app is
 * started inside the test body, because the size comes from the test parameter, and is torn down
 * in a set order afterwards. Drawing is all but switched off, as the check needs positions and no
 * images.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/AppTestFixture.h"
#include "app/src/GameCatalogue.h"
#include "app/src/Options.h"
#include "app/src/Program.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/GameScreen/GameLoader.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

namespace {

// A rect's screen box (x0, y0, x1, y1), read from its corners.
engine::Vec4 ScreenBox(engine::ui::RectTransform* rt) {
    // Corners 0 and 2 lie opposite each other. Taking the smaller and larger of each coordinate
    // keeps the box in order even if the rect is flipped, which Overlap relies on.
    engine::Vec3 c[4];
    rt->GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: for (0, 0, 10,
// 10) and (10, 0, 20, 10) the test 10 < 10 is false.
bool Overlap(engine::Vec4 a, engine::Vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

struct Shape {
    int w, h;
};

struct GameLayoutTest : apptest::SettingsFixture, ::testing::WithParamInterface<Shape> {
    std::unique_ptr<engine::Engine> engine;
    void Start(int w, int h) {
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{true, 7});
        engine::Screen::SetResolution(w, h);
        // The catalogue is static and outlives an engine, so it is reset before a start and again
        // in Stop() to keep one shape's run from affecting the next.
        engine::AssetCatalog::Reset();
        tinyvale::program::Options options;
        options.headless = true;
        options.skipSplashWaits = true;
        tinyvale::program::StartApp(*engine, options);
        // Layout needs no pictures.
        engine::RenderSystem::Get()->SetFrameInterval(1 << 20);
        // Until the main screen is up, as the games open from there.
        for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().buildIndex != 1; ++i) engine->Step(apptest::kFrame);
        // The loop above gives up after 600 frames without failing by itself.
        engine->RunFor(0.5f, apptest::kFrame);
    }
    // The helper is shut down while the engine still exists; the engine goes next and the
    // catalogue last.
    void Stop() {
        NUX::AssetCatalogHelper::AssetCatalogHelper::Shutdown();
        engine.reset();
        engine::AssetCatalog::Reset();
    }
    void TearDown() override {
        // The engine is still null if the test ended before Start() created it.
        if (engine) Stop();
        SettingsFixture::TearDown();
    }
};

// A tap meant for a game's own button must never open the exit popup instead.
TEST_P(GameLayoutTest, NoGamesButtonSitsUnderTheGameScreensBackButton) {
    Start(GetParam().w, GetParam().h);
    const auto games = tinyvale::program::BuiltGameNames();
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(games.empty());
    for (const std::string& game : games) {
        SCOPED_TRACE(game);
        ASSERT_TRUE(tinyvale::program::OpenGameScreen(game));
        engine->RunFor(2.f, apptest::kFrame);
        auto* host = GameLoader::Instance();
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->gameRoot(), nullptr);
        auto* back = host->backbutton.get();
        ASSERT_NE(back, nullptr);
        // Read again for each game, after the 2 s in which its layout can settle.
        const engine::Vec4 backBox = ScreenBox(back);
        for (auto* s : host->gameRoot()->GetComponentsInChildren<engine::ui::Selectable>()) {
            auto* rt = s->GetComponent<engine::ui::RectTransform>();
            // Hidden or disabled controls take no taps, so they may lie anywhere. The check after
            // this is an EXPECT, so one run names each control in the way and not just the first.
            if (!rt || !s->isActiveAndEnabled()) continue;
            EXPECT_FALSE(Overlap(ScreenBox(rt), backBox)) << s->gameObject()->name << " lies under the back button";
        }
    }
}

// Small screens of the three shapes (16:9, 4:3, 9:16): the layout follows the shape, and small frames draw
// quickly.
INSTANTIATE_TEST_SUITE_P(Shapes, GameLayoutTest, ::testing::Values(Shape{320, 180}, Shape{320, 240}, Shape{180, 320}),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::to_string(i.param.w) + "x" + std::to_string(i.param.h); });

} // namespace
