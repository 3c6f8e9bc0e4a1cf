/*
 * Holds the fixed look of the category screens as one table: for each category a kind of ground,
 * two ground colours, an emoji for each game and the decorations of its backdrop. The rows are
 * plain data without logic, and readers get them through a single accessor. Themes with the usual
 * four-piece arrangement take it from a small helper; the others spell out their own pieces and
 * positions. The category and game strings act as keys: a sprite name is built from both, so
 * "BalloonGames" and "DartPop" give "BalloonGames_DartPop", and renaming either one changes that
 * name.
 */
#include "shell/SubSelection/CategoryThemes.h"

namespace {
using G = CategoryArt::Ground;

// Two pieces high in the corners beside the title and two standing on the ground at the edges.
std::vector<CategoryDecor> Corners(const char* topLeft, const char* topRight, const char* groundLeft, const char* groundRight) {
    // The two sides mirror each other, at x = -8.6 and 8.6 for the upper pair and -9.2 and 9.2 for
    // the lower one. The upper pieces are 1.2 units tall and bob; the ground pieces are 1.5 units
    // tall and stay still. Only the pointers are stored, so the arguments must live as long as the
    // table, as the string literals passed below do.
    return {{topLeft, -8.6f, 2.7f, 1.2f, true},
            {topRight, 8.6f, 2.7f, 1.2f, true},
            {groundLeft, -9.2f, -4.5f, 1.5f, false},
            {groundRight, 9.2f, -4.5f, 1.5f, false}};
}
} // namespace

// Hands out a reference to a function-local static, so the table is built on the first call and
// later calls return the same object without copying it. The language makes that first
// initialisation happen once even if several threads arrive together. Since the vector is const
// and is not rebuilt, pointers to its rows stay valid until static objects are destroyed at exit.
const std::vector<CategoryTheme>& CategoryThemes() {
    // Each row is filled by position in the member order of CategoryTheme: category, ground, back
    // colour, front colour, games, decor. The two colours have the same type, so swapping them
    // still compiles. The lowest byte of a colour is its alpha: 0x7FD36BFF is red 0x7F, green
    // 0xD3, blue 0x6B and fully opaque. A decor entry that leaves out its last value gets bobs =
    // false, as the tulip at (-9.2, -4.6) does.
    static const std::vector<CategoryTheme> themes = {
        {"BalloonGames", G::Hills, 0x7FD36BFF, 0x52B84AFF,
         {{"RisingBalloons", "🎈"}, {"WaterSplat", "💦"}, {"RollingBalloons", "🥎"}, {"MemoryBox", "🎁"},
          {"PopToFeed", "🐸"}, {"DartPop", "🎯"}, {"BalloonMaking", "🌬️"}, {"PopToFill", "🍯"}, {"PuzzlePop", "🧩"},
          {"PopColouring", "🖍️"}, {"SurprisePop", "🎉"}, {"SeasonalBalloons", "🎅"}, {"SplatAndPop", "🎨"},
          {"PopTheBalloon", "🐶"}, {"PopTheBubbles", "🫧"}, {"PopTheObjects", "🧸"}, {"PopToChomp", "🐻"}, {"JoinTheDots", "🔢"}},
         {{"Balloon_Red", -9.2f, 2.4f, 1.6f, true}, {"Balloon_Yellow", -8.1f, 2.8f, 1.4f, true},
          {"Balloon_Purple", 8.7f, 2.6f, 1.6f, true}, {"Cloud", 5.2f, 4.9f, 0.8f, true},
          {"Cloud", -4.9f, 4.7f, 0.7f, true}, {"emoji:🌷", -9.2f, -4.6f, 1.2f}, {"emoji:🌼", 9.2f, -4.6f, 1.2f}}},
        {"BusyBoards", G::Floor, 0xD9A066FF, 0xB9834EFF,
         {{"BusyBoard", "🔔"}, {"WorkshopBoard", "🔧"}, {"SurpriseEggs", "🥚"}, {"BirdEggs", "🐣"}, {"ShapeToy", "🔷"}},
         Corners("emoji:🪀", "emoji:🎈", "emoji:🧸", "emoji:🚂")},
        {"ColoringGames", G::Hills, 0xFFC36BFF, 0xFF9A5CFF,
         {{"ColourThePicture", "🖼️"}, {"MonsterColouring", "👾"}, {"AnimatedColouring", "🦋"}, {"ColouringBook", "📒"},
          {"PaintColouring", "🖌️"}, {"GlowColouring", "🌟"}},
         Corners("emoji:🎨", "emoji:🖍️", "emoji:🌈", "emoji:🖌️")},
        {"DrawingGames", G::Hills, 0x9BDB7AFF, 0x6CC24FFF,
         {{"TraceTheShapes", "🔶"}, {"MandalaDrawing", "🌸"}, {"MirrorDrawing", "❄️"}, {"ScratchReveal", "🎫"},
          {"StickerTrails", "🌈"}, {"PathDrawing", "🚗"}, {"TracingCharacters", "🐥"}, {"DotToDotStar", "⭐"}},
         Corners("emoji:✏️", "emoji:🌈", "emoji:🌻", "emoji:🌷")},
        {"DressUpGames", G::Stage, 0xFFB3C8FF, 0xF48FB1FF,
         {{"TapDressUp", "👗"}, {"DressUpFriends", "👒"}, {"MixAndMatch", "👕"}, {"TeethBrushing", "🦷"}},
         Corners("emoji:🎀", "emoji:✨", "emoji:👠", "emoji:👜")},
        {"FarmGames", G::Field, 0x8CCB5EFF, 0xB7824CFF,
         {{"HayBlocks", "🌾"}, {"HarvestTime", "🥕"}, {"Scarecrow", "🌽"}, {"Planting", "🌱"}},
         {{"Sun", -8.7f, 2.6f, 1.4f, true}, {"Cloud", 8.6f, 2.8f, 0.9f, true}, {"emoji:🐄", -8.9f, -4.3f, 1.6f},
          {"emoji:🚜", 8.9f, -4.3f, 1.6f}, {"emoji:🐔", -9.6f, -5.0f, 0.8f}, {"emoji:🌻", 9.7f, -5.0f, 0.9f}}},
        {"FireworksGames", G::City, 0x2B2F66FF, 0x141738FF,
         {{"FireworksDrawing", "🎆"}, {"FireworksNinja", "🎇"}, {"FireworksFountain", "✨"}, {"RocketFireworks", "🚀"},
          {"SurpriseBox", "🎁"}, {"StarTrail", "🌟"}},
         {{"emoji:🌙", -8.6f, 2.6f, 1.3f, true}, {"emoji:✨", 8.6f, 2.6f, 1.3f, true}, {"Star", -4.9f, 4.9f, 0.6f, true},
          {"Star", 5.0f, 4.8f, 0.5f, true}, {"Star", -9.5f, 1.2f, 0.45f, true}, {"Star", 9.6f, 1.0f, 0.5f, true}}},
        {"GameTemplates", G::Waves, 0x6FD3E0FF, 0x3DB5C9FF,
         {{"ShapeSorter", "🔺"}, {"ConnectTheDots", "✏️"}, {"TapToGather", "🍓"}, {"ShakeToFall", "🍎"},
          {"TiltAndDraw", "📱"}, {"TapAlong", "🥁"}, {"SwipeToShoot", "🏹"}, {"DragAndBounce", "🏀"},
          {"TiltAndRoam", "🚀"}, {"StickerBook", "📔"}, {"WhackAMole", "🐹"}, {"RandomDirection", "🧭"},
          {"BugSmash", "🐞"}, {"ShootingGame", "🎯"}},
         Corners("emoji:⭐", "emoji:🧩", "emoji:🐠", "emoji:🐙")},
        {"MusicGames", G::Stage, 0xB58CF0FF, 0x8E63D6FF,
         {{"MusicalKeyboard", "🎹"}, {"InstrumentBand", "🎺"}, {"RhymeBalloons", "🎵"}, {"AnimalPiano", "🐾"},
          {"BalloonPiano", "🎈"}},
         Corners("emoji:🎵", "emoji:🎶", "emoji:🥁", "emoji:🎸")},
        {"PhysicsGames", G::Hills, 0x86D47AFF, 0x5DBB55FF,
         {{"SeesawPlayground", "🎠"}, {"PhysicsSorting", "📦"}, {"PenguinSlide", "🐧"}, {"PenguinDrop", "🧊"},
          {"DolphinJump", "🐬"}, {"AntiGravity", "🚀"}, {"DemolitionBall", "🏗️"}, {"BouncingBirds", "🐦"},
          {"BallDrop", "⚽"}, {"Swarm", "🐝"}},
         {{"Cloud", -8.6f, 2.8f, 0.9f, true}, {"emoji:🪁", 8.6f, 2.7f, 1.3f, true}, {"emoji:⚽", -9.2f, -4.6f, 1.0f},
          {"emoji:🏀", 9.2f, -4.6f, 1.0f}}},
        {"PopItGames", G::Hills, 0xFF9AD5FF, 0xE36FBEFF,
         {{"PopItToys", "🟣"}, {"PopItShapes", "🟦"}, {"PopItRunner", "🏃"}, {"PopItDots", "🔴"},
          {"PopItColouring", "🌈"}, {"PopAndLearn", "🔢"}, {"PopItLetters", "🔤"}, {"PopItMaze", "🌀"}, {"PopItKeyboard", "🎹"}},
         {{"Popit_Bubble_Purple", -8.6f, 2.7f, 1.1f, true}, {"Popit_Bubble_Yellow", 8.6f, 2.7f, 1.1f, true},
          {"Bubble", -4.9f, 4.8f, 0.6f, true}, {"Bubble", 5.0f, 4.7f, 0.5f, true}, {"emoji:🍭", -9.2f, -4.5f, 1.4f},
          {"emoji:🧁", 9.2f, -4.5f, 1.4f}}},
        {"PuzzleGames", G::Floor, 0xE8B77DFF, 0xC99559FF,
         {{"HalfFruitMatch", "🍉"}, {"MatchThePair", "🃏"}, {"ShadowMatchShelf", "🐘"}, {"ShapePuzzles", "🧩"},
          {"SortTheShapes", "🔷"}, {"Pinata", "🎊"}},
         Corners("emoji:🧩", "emoji:🍎", "emoji:🍌", "emoji:🍐")},
        {"ToyBoards", G::Floor, 0xE0A872FF, 0xC28652FF,
         {{"FarmToyBoard", "🚜"}, {"KitchenToyBoard", "🍳"}},
         Corners("emoji:🧸", "emoji:🎈", "emoji:🚂", "emoji:🪀")},
    };
    return themes;
}
