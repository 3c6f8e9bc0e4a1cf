#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// The content catalogue as data: the category list, a category's own file, one game, and the
// holders through which one screen hands the chosen category and game to the next.

// Screens by scene number; the splash is scene 0 and has no member.
enum class GameScene { MainScreen = 1, SubSelectionScreen = 2, GameScreen = 3, MoreAppsScreen = 4 };

struct CategoryData {
    std::string categoryName;
    std::string categoryType;      // "New" marks a category the new-game popup may advertise
    std::string jsonFileName;      // the category's own file; empty when it has no screen
    std::string gamePrefabName;    // the game to open directly when there is no category file
    std::string storeDataJsonLink; // set for a promoted app: names its store file
    bool showAds = false;
};

struct CategoriesData {
    std::vector<CategoryData> categoryDataArray;
};

struct GameData {
    std::string gameName;
    std::string spriteName;
    std::string gamePrefabName;
    std::string bgMusic; // music keys separated by "|"
    bool showAds = false;
    bool isNew = false;
};

// The widest game button a category file may ask for, in the panel's reference units (the shipped
// files ask for 520): wider would make one card fill the screen.
inline constexpr int kMaxButtonSize = 2000;

struct SubSelectionData {
    std::string categoryName;
    std::string spriteAtlas;
    std::string selectionScreenPrefabName;
    std::string bgColor;   // HTML colour text
    std::string bgPrefabName;
    std::string category;  // the title of the category screen
    std::string textcolor; // HTML colour text
    int buttonSize = 0;    // 0 keeps the template's width; at most kMaxButtonSize
    std::vector<GameData> gameDataArray;
};

// What a tap on a category entry does; decided in this order of precedence.
enum class CategoryKind { PromotedApp, CategoryScreen, SingleGame, Placeholder };
CategoryKind KindOf(const CategoryData& category);
// Exact, case-sensitive "New".
bool IsNewCategory(const CategoryData& category);

// The music keys of a game; an empty value gives none.
std::vector<std::string> SplitMusicKeys(std::string_view bgMusic);

// The game record of a category that opens one game directly: template and ads flag only.
GameData MakeSingleGameData(const CategoryData& category);

// JSON text onto the records: keys spelled exactly, absent keys (and keys of the wrong JSON type)
// read as empty values, unknown keys ignored. Nothing for text that is not a JSON object.
std::optional<CategoriesData> ParseCategoriesData(std::string_view json);
std::optional<SubSelectionData> ParseSubSelectionData(std::string_view json);

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; alpha is opaque when not given.
std::optional<engine::Color> ParseHtmlColor(std::string_view text);

// Process-wide holders; they survive scene changes and start empty.
struct SelectionScreenPreference {
    static inline ::CategoryData CategoryData{};
};
struct SubSelectionScreenPreference {
    static inline ::GameData gameData{};
};
