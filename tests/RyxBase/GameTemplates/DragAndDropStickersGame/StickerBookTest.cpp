/*
 * Drives the sticker palette, placed stickers and drop areas by calling their press, drag and
 * release methods directly. The fixture registers the sticker templates first, since its helpers
 * build from them. The gesture tests run a few frames after building, perform the gesture and,
 * where a drop matters, call the place check themselves after the release. Results are read from
 * positions, object references and listener counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerBookGameHandler.h"
#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerBookSpawnable.h"
#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerController.h"
#include "Tinyvale/Games/StickerBook/StickerBookGame.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts;
using engine::Vec3;

struct StickerTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        Tinyvale::Games::StickerBook::RegisterStickerBook();
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    // The depth in at.z decides between overlapping areas: with the page at z 1 and the bin at
    // 0.5, the bin gets the drop.
    StickersContainer* Area(const std::string& tag, Vec3 at, engine::Vec2 size) {
        auto* go = Build([&](engine::GameObject& g) {
            g.transform()->SetPosition(at);
            g.AddComponent<engine::BoxCollider2D>()->SetSize(size);
            g.AddComponent<StickersContainer>()->tagToCompare = tag;
        });
        return go->GetComponent<StickersContainer>();
    }
    CreateTapAndDrag* Palette() {
        auto* go = Build([](engine::GameObject& g) {
            g.AddComponent<CreateTapAndDrag>()->objectToCreate = Tinyvale::Games::StickerBook::StickerTemplates()[0];
        });
        return go->GetComponent<CreateTapAndDrag>();
    }
    StickerController* Sticker(Vec3 at) {
        auto* go = engine::Instantiate(Tinyvale::Games::StickerBook::StickerTemplates()[0]);
        go->transform()->SetPosition(at);
        return go->GetComponent<StickerController>();
    }
};

TEST_F(StickerTest, ThePalettePagesOnAndBackRoundTheEnds) {
    StickerBookGameHandler* game = nullptr;
    Build([&](engine::GameObject& g) {
        auto* view = engine::GameObject::Create("View", g.transform())->AddComponent<engine::ui::RectTransform>();
        view->SetSizeDelta({4 * 160 + 20, 170}); // room for four 160-wide buttons
        auto* content = engine::GameObject::Create("Content", view->transform())->AddComponent<engine::ui::RectTransform>();
        game = g.AddComponent<StickerBookGameHandler>();
        game->spawnableUIButton = Tinyvale::Games::StickerBook::kPaletteButtonTemplate;
        game->_viewPortPanel = engine::Ref<engine::ui::RectTransform>(view);
        game->_contentPanel = engine::Ref<engine::ui::RectTransform>(content);
        for (int i = 0; i < 10; ++i) game->stickersData.push_back({nullptr, Tinyvale::Games::StickerBook::StickerTemplates()[0], {160, 160}});
    });
    game->InitializeGame();
    EXPECT_EQ(game->_numberOfItemsToBeInScreen, 4);
    std::vector<int> starts{game->_startIndex}, shown{static_cast<int>(game->_currentVisibleSelectionItems.size())};
    for (int i = 0; i < 3; ++i) {
        game->OnNextClick();
        starts.push_back(game->_startIndex);
        shown.push_back(static_cast<int>(game->_currentVisibleSelectionItems.size()));
    }
    // Ten items in pages of four begin at 0, 4 and 8; the third click would reach 12, past the
    // end, and goes round to 0.
    EXPECT_EQ(starts, (std::vector<int>{0, 4, 8, 0}));
    EXPECT_EQ(shown, (std::vector<int>{4, 4, 2, 4})); // the last page holds fewer
    game->OnPreviousClick();
    // Going back from 0 lands on 10 - 4 = 6, so this page is full with items 6 to 9, unlike the
    // two-item page at 8 reached going forward.
    EXPECT_EQ(game->_startIndex, 6); // back from the first page: the last page's worth
    EXPECT_EQ(game->_currentVisibleSelectionItems.size(), 4u);
    Run(0.1f);
    EXPECT_EQ(game->_contentPanel->transform()->childCount(), 4); // the old page's buttons are gone
}

TEST_F(StickerTest, ATappedStickerStaysOnlyWhenTheTapWasLowEnough) {
    auto* palette = Palette();
    Run(0.05f);
    EXPECT_NEAR(palette->maxAllowedY, 5.76f - 1.5f, 1e-3f);
    // Both taps are below maxAllowedY, which is 4.26, yet the one at 3.3 is dropped: the height up
    // to which a tapped sticker stays is lower than that limit.
    for (auto [y, kept] : {std::pair{3.f, true}, std::pair{3.3f, false}}) {
        palette->PressAt({0, y, 0});
        palette->ReleaseAt({0, y, 0});
        Run(0.05f);
        EXPECT_EQ(static_cast<bool>(palette->CreatedObject), kept) << "tap at y " << y;
        if (kept) {
            // A kept sticker does not stay under the finger: tapped at y 3, it ends at y 0.
            Vec3 p = palette->CreatedObject->transform()->position();
            EXPECT_GE(p.x, -5.f);
            EXPECT_LE(p.x, 5.f);
            EXPECT_EQ(p.y, 0.f);
        }
    }
}

TEST_F(StickerTest, ABinUnderANewStickerBeatsThePageUnderIt) {
    auto* page = Area("Page", {0, 0, 1}, {20, 11});
    auto* bin = Area("Bin", {2, 0, 0.5f}, {2, 2});
    int pageHits = 0, binHits = 0;
    page->onHandleInteraction.AddListener([&](engine::Transform*) { ++pageHits; });
    bin->onHandleInteraction.AddListener([&](engine::Transform*) { ++binHits; });
    auto* palette = Palette();
    Run(0.05f);
    // At x -3 just the page lies under the sticker; x 2 is the centre of the bin, with the page
    // beneath it as well.
    for (auto [x, intoBin] : {std::pair{-3.f, false}, std::pair{2.f, true}}) {
        palette->PressAt({0, -4, 0});
        palette->BeginDragAt({0, -4, 0});
        palette->DragTo({x, 0, 0});
        palette->EndDrag();
        palette->ReleaseAt({x, 0, 0});
        // This check picks the area that takes the sticker. Listeners have run and isDraggable is
        // settled when it returns, so no frame is needed before the asserts.
        palette->CheckAndHandlePlaceEvent();
        auto* sticker = palette->CreatedObject->GetComponent<StickerController>();
        EXPECT_EQ(sticker->isDraggable, !intoBin);
    }
    EXPECT_EQ(pageHits, 1);
    EXPECT_EQ(binHits, 1);
    // Off every page the new sticker is gone.
    palette->BeginDragAt({30, 0, 0});
    palette->ReleaseAt({30, 0, 0});
    palette->CheckAndHandlePlaceEvent();
    Run(0.05f);
    EXPECT_FALSE(palette->CreatedObject);
}

TEST_F(StickerTest, ADraggedStickerEndsWhereItIsLetGo) {
    auto* sticker = Sticker({0, 0, 0});
    Run(0.05f);
    sticker->PressAt();
    for (int i = 1; i <= 12; ++i) {
        sticker->DragTo({0.5f * i, 0.1f * i, 0});
        Run(apptest::kFrame);
    }
    sticker->Release();
    // Twelve moves of 0.5 and 0.1 add up to (6, 1.2). The position is read with no frame after
    // Release, so letting go must leave the sticker exactly there even if it trailed the finger.
    Vec3 p = sticker->transform()->position();
    EXPECT_NEAR(p.x, 6.f, 1e-3f);
    EXPECT_NEAR(p.y, 1.2f, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(sticker->transform()->position().x, 6.f, 1e-3f);
}

TEST_F(StickerTest, APlacedStickerLetGoNearTheTopFliesBackAndOneOnTheBinShrinksAway) {
    auto* bin = Area("Bin", {-6, -3, 0.5f}, {2, 2});
    int binned = 0;
    bin->onHandleInteraction.AddListener([&](engine::Transform*) { ++binned; });
    auto* sticker = Sticker({1, 1, 0});
    Run(0.05f);
    sticker->PressAt();
    sticker->DragTo({1, 5, 0});
    sticker->Release();
    sticker->CheckAndRespond();
    // The sticker was picked up at y 1 and let go at y 5; its flight back takes time, hence the
    // 0.6 s before the height is compared.
    Run(0.6f);
    EXPECT_NEAR(sticker->transform()->position().y, 1.f, 1e-3f);
    sticker->PressAt();
    sticker->DragTo({-6, -3, 0});
    sticker->Release();
    sticker->CheckAndRespond();
    // The bin's listener and the loss of isDraggable come at once, while the shrinking to scale 0
    // is spread over later frames.
    EXPECT_EQ(binned, 1);
    EXPECT_FALSE(sticker->isDraggable);
    Run(0.5f);
    EXPECT_NEAR(sticker->transform()->localScale().x, 0.f, 1e-3f);
    sticker->PressAt(); // a deleted sticker no longer moves
    sticker->DragTo({3, 3, 0});
    Run(0.5f);
    EXPECT_NEAR(sticker->transform()->position().x, -6.f, 1e-3f);
}

TEST_F(StickerTest, EachNewStickerIsDrawnOverTheOnesBefore) {
    int a = StickerBookGameHandler::UpdateSortingGroup();
    int b = StickerBookGameHandler::UpdateSortingGroup();
    // The counter is static and may have been advanced by earlier tests in the same process, so
    // only the step of one and a lower bound are checked.
    EXPECT_EQ(b, a + 1);
    EXPECT_GE(a, 2);
}

} // namespace
