#pragma once
#include <string>
#include <vector>

#include "core/GameRecords.h"

namespace tinyvale::program {

// The categories of the app's data (assets/Json/Categories.json) that open a category screen.
std::vector<CategoryData> CategoryScreens();

// The game record the app's data gives a template (its own category file or a single-game
// category), so a game opened by name plays with its music; a bare record otherwise. Sets the
// chosen category, as the category screen would.
GameData GameRecordFor(const std::string& name);

// The games that are built: templates labelled "GamePrefabs" that the category data names, in the
// order the data names them.
std::vector<std::string> BuiltGameNames();
// The framework's samples and the engine's demo: out of the menus, but scripts and tests still open
// them by name.
const std::vector<std::string>& ScriptOnlyGameNames();

// As a tap on the game's button would: the record to the game screen's host, then the switch to
// the game screen, which reveals itself once the game is loaded. False with no app object.
bool OpenGameScreen(const std::string& name);

} // namespace tinyvale::program
