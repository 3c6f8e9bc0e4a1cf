#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameRecords.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "shell/SubSelection/CategoryArt.h"
#include "shell/SubSelection/CategoryThemes.h"
#include "shell/SubSelection/SubSelectionTemplates.h"

namespace {

// Every category file the app ships names things that exist: its panel and background templates,
// an atlas that lists each game's picture, and a drawn picture for each.
TEST(ShippedCategoryFiles, NameOnlyTemplatesAtlasesAndPicturesThatExist) {
    engine::AssetCatalog::Reset();
    CategoryArt::RegisterCategoryArt();
    SubSelectionTemplates::RegisterSubSelectionTemplates();
    auto list = engine::Files::ReadText(engine::Paths::Join(engine::Paths::AssetsDir(), "Json/Categories.json"));
    ASSERT_TRUE(list);
    auto categories = ParseCategoriesData(*list);
    ASSERT_TRUE(categories);
    int screens = 0;
    bool horizontal = false, circular = false;
    for (const auto& category : categories->categoryDataArray) {
        if (KindOf(category) != CategoryKind::CategoryScreen) continue;
        SCOPED_TRACE(category.jsonFileName);
        ++screens;
        auto text = engine::Files::ReadText(engine::Paths::Join(engine::Paths::AssetsDir(), "Json/" + category.jsonFileName));
        ASSERT_TRUE(text);
        auto data = ParseSubSelectionData(*text);
        ASSERT_TRUE(data);
        horizontal |= data->selectionScreenPrefabName == SubSelectionTemplates::kHorizontalPanel;
        circular |= data->selectionScreenPrefabName == SubSelectionTemplates::kCircularPanel;
        for (const auto& name : {data->selectionScreenPrefabName, data->bgPrefabName}) {
            EXPECT_TRUE(engine::Templates::Has(name)) << name;
            EXPECT_TRUE(engine::AssetCatalog::Locate(name, engine::AssetType::GameObject)) << name;
        }
        EXPECT_TRUE(ParseHtmlColor(data->bgColor)) << data->bgColor;
        EXPECT_TRUE(ParseHtmlColor(data->textcolor)) << data->textcolor;
        auto atlasEntry = engine::AssetCatalog::Locate(data->spriteAtlas, engine::AssetType::SpriteAtlas);
        ASSERT_TRUE(atlasEntry) << data->spriteAtlas;
        bool loaded = false;
        engine::SpriteAtlasAsset atlas;
        engine::AssetCatalog::LoadAsset<engine::SpriteAtlasAsset>(data->spriteAtlas, [&](engine::AssetHandle<engine::SpriteAtlasAsset> h) {
            if (h.Result()) atlas = *h.Result();
            loaded = true;
        });
        engine::MainThreadQueue::Pump();
        ASSERT_TRUE(loaded);
        for (const auto& game : data->gameDataArray) {
            EXPECT_TRUE(atlas.Has(game.spriteName)) << game.spriteName;
            EXPECT_TRUE(engine::SpriteArt::Has(game.spriteName)) << game.spriteName;
        }
    }
    EXPECT_GT(screens, 0);
    EXPECT_TRUE(horizontal && circular) << "both panel kinds are in use";
    engine::AssetCatalog::Reset();
}

// Every game's card names it in letters big enough to read at a tile's size: long names go on two
// lines rather than shrinking, and no line runs off the band.
TEST(GameCardLabels, EveryNameIsLargeAndFitsTheBand) {
    for (const auto& theme : CategoryThemes())
        for (const auto& game : theme.games) {
            std::string name = CategoryArt::SpacedName(game.game);
            SCOPED_TRACE(name);
            CategoryArt::CardLabel label = CategoryArt::LayOutCardLabel(name);
            ASSERT_FALSE(label.lines.empty());
            EXPECT_LE(label.lines.size(), 2u);
            EXPECT_GE(label.height, 8.5f);
            for (const auto& line : label.lines)
                EXPECT_LE(CategoryArt::CardTextWidthPerHeight(line) * label.height, CategoryArt::kCardLabelRoom + 0.01f) << line;
        }
    // A short name stays on one line at full size; a long one splits at its middle space.
    EXPECT_EQ(CategoryArt::LayOutCardLabel("Pop It").lines.size(), 1u);
    auto two = CategoryArt::LayOutCardLabel("Animated Colouring");
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[0], "Animated");
    EXPECT_EQ(two.lines[1], "Colouring");
}

} // namespace
