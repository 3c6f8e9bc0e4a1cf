#pragma once
#include <string>
#include <vector>

namespace KidsAppPlugin {

// The sounds a game asks for as it opens that take longest to make (noted on a tour of every game).
const std::vector<std::string>& SlowSoundsOf(const std::string& gamePrefabName);
// Starts making them on a background thread: a switch to the game screen does so as its transition
// closes over the screen being left, so the game's first frame finds them made.
void PrefetchGameSounds(const std::string& gamePrefabName);

} // namespace KidsAppPlugin
