/*
 * Serves monster template names, strip sprite names and laugh sounds from lists built on first use
 * and then kept. One static index is the place in the name list: Init sets it before the first
 * entry, GetNext and GetPrevious move it round in a ring, and GetCurrent reads it without moving.
 */
#include "Tinyvale/Games/ColoringGames/ColoringDataProvider.h"

#include "engine/core/Random.h"

namespace ColoringGames::Common::Scripts {
namespace {
constexpr int kMonsters = 29;

std::vector<std::string> Numbered(const char* prefix, const char* suffix, bool twoDigits) {
    std::vector<std::string> out;
    for (int i = 1; i <= kMonsters; ++i) {
        std::string n = std::to_string(i);
        // With padding 7 becomes "07", as the atlas members are named; monster names go without
        // it: "Monster7_New".
        if (twoDigits && i < 10) n = "0" + n;
        out.push_back(prefix + n + suffix);
    }
    return out;
}

// Shuffled once, the first time a laugh is asked for.
std::vector<std::string>& Laughs() {
    static std::vector<std::string> laughs = [] {
        std::vector<std::string> l;
        for (int i = 1; i <= 5; ++i) l.push_back("MonsterLaugh_" + std::to_string(i));
        for (int n = int(l.size()) - 1; n > 0; --n) std::swap(l[size_t(n)], l[size_t(engine::Random::Range(0, n + 1))]);
        return l;
    }();
    return laughs;
}
} // namespace

const std::vector<std::string>& ColoringDataProvider::Names(ColoringCategory) {
    static const std::vector<std::string> names = Numbered("Monster", "_New", false);
    return names;
}

const std::vector<std::string>& ColoringDataProvider::ButtonSprites() {
    static const std::vector<std::string> sprites = Numbered("", "", true);
    return sprites;
}

void ColoringDataProvider::Init(ColoringCategory category) {
    _currentColoringCategory = category;
    _currentIndex = -1;
    // The shuffled order outlives this reset, so games started with Init in one run begin with the
    // same laugh.
    _currentLaughAudioIndex = -1;
}

bool ColoringDataProvider::HasNext() { return _currentIndex < int(Names(_currentColoringCategory).size()) - 1; }
bool ColoringDataProvider::HasPrevious() { return _currentIndex > 0; }

std::string ColoringDataProvider::GetNext() {
    const auto& names = Names(_currentColoringCategory);
    // From -1 this gives entry 0; from the last index, 28, it wraps to 0.
    _currentIndex = HasNext() ? _currentIndex + 1 : 0;
    return names[size_t(_currentIndex)];
}

std::string ColoringDataProvider::GetPrevious() {
    const auto& names = Names(_currentColoringCategory);
    // Both -1 and 0 have no previous entry and wrap to 28.
    _currentIndex = HasPrevious() ? _currentIndex - 1 : int(names.size()) - 1;
    return names[size_t(_currentIndex)];
}

std::string ColoringDataProvider::GetCurrent() {
    const auto& names = Names(_currentColoringCategory);
    // Empty until the first step after Init, while the index is -1.
    return _currentIndex >= 0 && _currentIndex < int(names.size()) ? names[size_t(_currentIndex)] : std::string();
}

std::string ColoringDataProvider::GetNextLaughAudio() {
    ++_currentLaughAudioIndex;
    auto& laughs = Laughs();
    return laughs[size_t(_currentLaughAudioIndex) % laughs.size()];
}

} // namespace ColoringGames::Common::Scripts
