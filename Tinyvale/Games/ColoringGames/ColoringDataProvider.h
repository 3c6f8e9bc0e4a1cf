#pragma once
#include <string>
#include <vector>

namespace ColoringGames::Common::Scripts {

enum class ColoringCategory { Monsters = 0 };

// The monsters of the colouring book in order, their strip buttons and their laughs. Lives for the app
// run: the laugh order is shuffled once, the monster index restarts with each game.
class ColoringDataProvider {
public:
    static void Init(ColoringCategory category);
    static const std::vector<std::string>& Names(ColoringCategory category);
    static const std::vector<std::string>& ButtonSprites();
    static std::string GetNext();
    static std::string GetPrevious();
    static std::string GetCurrent();
    static bool HasNext();
    static bool HasPrevious();
    static std::string GetNextLaughAudio();
    static int currentIndex() { return _currentIndex; }

private:
    static inline ColoringCategory _currentColoringCategory = ColoringCategory::Monsters;
    static inline int _currentIndex = -1;
    static inline int _currentLaughAudioIndex = -1;
};

} // namespace ColoringGames::Common::Scripts
