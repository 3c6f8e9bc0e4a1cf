/*
 * Runs the scratch card game inside the full shell and checks that the exit popup keeps strokes
 * off the cover. The same rub is made twice, once with the popup showing and once after it has
 * closed, and the paint manager's step count tells whether it left a mark.
 */
#include <gtest/gtest.h>

#include "../../../shell/ShellFixture.h"
#include "Tinyvale/Games/ScratchCardSurprise/ScratchCardTemplates.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/BgScratchHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/ScratchCardGameHandler.h"
#include "engine/paint/PaintInputController.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace Tinyvale::Games::ScratchCardSurprise;
using namespace Tinyvale::Games::ScratchCardSurprise::Scripts;

namespace {
// Adds nothing to the shell fixture but gives the test a suite name of its own.
struct ScratchCardPopupTest : shelltest::ShellFixture {};
} // namespace

TEST_F(ScratchCardPopupTest, NothingIsScratchedBehindTheExitPopup) {
    RegisterScratchCardSurprise();
    // Wraps the game in a probe template with a catalogue label, so that the shell can list and
    // open it.
    engine::AssetCatalog::RegisterTemplate("ScratchProbe", {"GamePrefabs"},
                                           [](engine::GameObject& root) { engine::Instantiate(kScratchCardSurprise, root.transform()); });
    // The catalogue is read when the helper starts: start it again to see the game.
    NUX::AssetCatalogHelper::AssetCatalogHelper::Shutdown();
    NUX::AssetCatalogHelper::AssetCatalogHelper::Init(AssetCatalogInitHandler::AppLabels());
    Frames(5);
    OpenGame(Game("ScratchProbe"));
    auto* game = ScratchCardGameHandler::Instance();
    auto* covers = BgScratchHandler::Instance();
    ASSERT_TRUE(game && covers);
    auto* paint = covers->_currentBg->GetComponent<engine::PaintManager>();
    ASSERT_TRUE(paint && paint->initialized());
    engine::Camera* cam = engine::Camera::main();
    auto screen = [cam](engine::Vec3 w) { return cam->WorldToScreenPoint(w).xy(); };
    // Press, move and lift each get a frame of their own, so the game sees a complete stroke from
    // x = -3 to 3.
    auto rub = [&](float y) {
        engine::Input::InjectPointer(0, engine::TouchPhase::Began, screen({-3, y, 0}));
        Frames(1);
        engine::Input::InjectPointer(0, engine::TouchPhase::Moved, screen({3, y, 0}));
        Frames(1);
        engine::Input::InjectPointer(0, engine::TouchPhase::Ended, screen({3, y, 0}));
        Frames(1);
    };
    PressBack();
    Frames(5);
    ASSERT_TRUE(game->IsExitPopupShowing());
    rub(-5);
    EXPECT_FALSE(game->inputController->enabled());
    EXPECT_EQ(paint->stateController().steps(), 0);
    PressBack(); // stays in the game
    Frames(5);
    ASSERT_FALSE(game->IsExitPopupShowing());
    rub(-5);
    EXPECT_TRUE(game->inputController->enabled());
    // Exactly one step: the second rub painted, and the first was not saved up and applied late.
    EXPECT_EQ(paint->stateController().steps(), 1);
}
