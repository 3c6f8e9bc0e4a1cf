/*
 * Maps a game's prefab name to the sounds worth making ahead of time and passes that list to the
 * synthesiser. The lookup and the request are separate, so the list can be read without starting
 * any work. The table is fixed data, built once and shared by later calls. A game without a row is
 * a normal case and leads to no request.
 */
#include "core/GameSoundPrefetch.h"

#include <map>

#include "engine/audio/SoundSynth.h"

namespace KidsAppPlugin {

// The key must equal the prefab name exactly, including case: "BallDrop" finds its one tune, while
// "balldrop" finds nothing. Renaming a prefab therefore means renaming its row too, or its sounds
// silently stop being requested early. Keep one row per game, since a map holds just one value for
// a key and a second row with the same name would not be merged with the first. Several games can
// list the same sound, as many do with "music_twinkle". The returned reference stays valid until
// the program's static objects are destroyed, so callers need not copy the list.
const std::vector<std::string>& SlowSoundsOf(const std::string& gamePrefabName) {
    // Each 8 ms or more to synthesise (the tunes and fanfares 20-60 ms); a name a game no longer asks
    // for is only made early and dropped with the next screen's unused sounds.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"AnimatedColoring", {"music_rowboat"}},
        {"AntiGravity", {"music_twinkle"}},
        {"AntiGravityShapes", {"xylophone_G5", "music_twinkle"}},
        {"BallDrop", {"music_oldmacdonald"}},
        {"BalloonKeyboard", {"xylophone_G5"}},
        {"BalloonMaking", {"music_marylamb"}},
        {"BouncingBirds", {"boing", "music_marylamb"}},
        {"BugSmash", {"music_oldmacdonald"}},
        {"BusyBoard", {"music_twinkle", "ding", "chime", "boing", "sparkle", "animal_horse"}},
        {"BusyBoardWorkshop", {"whirr", "music_rowboat", "twang", "bell_E6", "boing", "gong", "motor_hum", "music_twinkle"}},
        {"ColoringPopIt", {"tada", "right", "music_twinkle"}},
        {"ConnectTheDotsPopIt", {"ding", "tada", "right", "music_oldmacdonald", "sparkle"}},
        {"DartPop", {"music_rowboat"}},
        {"DemolitionBall", {"music_rowboat"}},
        {"DolphinJump", {"music_oldmacdonald"}},
        {"DragAndBounce", {"boing", "music_oldmacdonald"}},
        {"DressUp", {"music_rowboat", "fanfare", "boing"}},
        {"FarmToyBoard", {"music_twinkle", "animal_horse", "animal_cow", "rain", "sparkle", "chime"}},
        {"FireworksDrawing", {"music_twinkle"}},
        {"FireworksFountain", {"music_marylamb"}},
        {"FireworksNinja", {"music_rowboat"}},
        {"GlowColoring", {"music_twinkle", "sparkle"}},
        {"HalfFruitMatch", {"right", "music_twinkle"}},
        {"HarvestTime", {"sparkle", "music_rowboat"}},
        {"HayBlocks", {"music_twinkle"}},
        {"JoinTheDotsBalloons", {"music_marylamb", "tada"}},
        {"KitchenToyBoard", {"music_rowboat"}},
        {"MainColoring", {"music_marylamb", "sparkle"}},
        {"MandalaDrawing", {"music_twinkle", "sparkle"}},
        {"MatchThePair", {"tada", "right", "music_rowboat"}},
        {"MemoryBoxPop", {"right", "boing", "tada", "music_oldmacdonald"}},
        {"MirrorDrawing", {"music_rowboat", "sparkle"}},
        {"MixAndMatch", {"fanfare", "music_marylamb"}},
        {"MonsterColoring", {"music_marylamb", "music_twinkle", "chime"}},
        {"MusicalInstruments", {"piano_C4", "piano_D4", "piano_E4", "piano_F4", "piano_G4", "piano_A4", "piano_B4", "piano_C5"}},
        {"PaintColoring", {"music_oldmacdonald"}},
        {"PathDrawing", {"music_twinkle"}},
        {"PenguinDrop", {"music_marylamb"}},
        {"PenguinSlide", {"music_rowboat"}},
        {"PhysicsSorting", {"music_twinkle"}},
        {"Pinata", {"music_twinkle", "tada", "music_rowboat"}},
        {"Planting", {"chime", "music_oldmacdonald"}},
        {"PopColoring", {"tada", "music_rowboat"}},
        {"PopItKeyboard", {"animal_cow", "music_oldmacdonald"}},
        {"PopItLetters", {"music_twinkle"}},
        {"PopItMaze", {"tada", "sparkle", "music_marylamb"}},
        {"PopItNumbers", {"music_rowboat"}},
        {"PopItRunner", {"right", "music_marylamb"}},
        {"PopItToys", {"music_twinkle"}},
        {"PopTheBalloon", {"music_twinkle"}},
        {"PopTheBubbles", {"music_marylamb"}},
        {"PopTheObjects", {"music_rowboat"}},
        {"PopToChomp", {"music_oldmacdonald"}},
        {"PopToFeed", {"music_twinkle"}},
        {"PopToFill", {"fill_fanfare", "music_oldmacdonald"}},
        {"PuzzlePop", {"sparkle", "boing", "tada", "music_twinkle"}},
        {"RandomDirection", {"music_marylamb"}},
        {"RhymeBalloons", {"bell_C4", "bell_D4", "bell_E4", "bell_G4", "bell_A4", "bell_F5"}},
        {"RisingBalloons", {"music_twinkle"}},
        {"RocketFireworks", {"music_twinkle"}},
        {"RollingBalloons", {"boing", "music_marylamb"}},
        {"SantaBalloonAdventure", {"sparkle", "right", "music_oldmacdonald"}},
        {"Scarecrow", {"music_marylamb"}},
        {"ScratchCardSurprise", {"chime", "sparkle", "ding", "music_marylamb"}},
        {"ShadowMatchShelf", {"tada", "music_marylamb"}},
        {"ShakeToFall", {"music_oldmacdonald"}},
        {"ShapePuzzles", {"tada", "music_oldmacdonald"}},
        {"ShapeTracingPopIt", {"chime", "tada", "music_rowboat"}},
        {"ShapesToy", {"music_marylamb", "boing", "jingle_magic"}},
        {"ShootingGame", {"music_rowboat"}},
        {"SplatTheJelly", {"music_twinkle"}},
        {"StarTrail", {"music_marylamb"}},
        {"StickerBook", {"fanfare", "music_twinkle"}},
        {"StickerTrail", {"music_oldmacdonald"}},
        {"SurpriseBox", {"music_rowboat"}},
        {"SurpriseEggs", {"jingle_magic", "jingle_surprise", "boing", "jingle_fanfare", "music_rowboat"}},
        {"SurpriseEggsBirds", {"jingle_surprise", "jingle_magic", "jingle_fanfare", "music_rowboat"}},
        {"SurprisePop", {"tada", "boing", "music_marylamb"}},
        {"Swarm", {"sparkle", "music_twinkle"}},
        {"SwipeToShoot", {"music_marylamb"}},
        {"TapAlong", {"music_rowboat"}},
        {"TapDressUp", {"sparkle", "boing", "music_twinkle"}},
        {"TapToGather", {"music_marylamb"}},
        {"TeethBrushing", {"sparkle", "tada", "chime", "music_oldmacdonald"}},
        {"TiltAndDraw", {"music_twinkle"}},
        {"TiltAndRoam", {"music_twinkle"}},
        {"TracingCharacters", {"music_rowboat"}},
        {"WaterSplat", {"boing", "music_rowboat"}},
        {"WhackAMole", {"boing", "music_rowboat"}},
    };
    // Static because the function returns a reference: a local empty vector would be gone by the
    // time the caller read it.
    static const std::vector<std::string> none;
    auto it = table.find(gamePrefabName);
    // Both branches are const vectors that outlive the call, so the reference binds straight to
    // one of them. A branch that produced a temporary would force a copy and leave the caller with
    // a dangling reference.
    return it == table.end() ? none : it->second;
}

// Call this before the game starts asking for its sounds, or the head start is lost. An unknown
// name is harmless here: it gives the empty list and the function returns without doing anything.
void PrefetchGameSounds(const std::string& gamePrefabName) {
    const auto& names = SlowSoundsOf(gamePrefabName);
    // Names go out in the order of the row. "AntiGravityShapes", for example, requests
    // "xylophone_G5" and then "music_twinkle". The check spares the synthesiser a request with
    // nothing in it.
    if (!names.empty()) engine::SoundSynth::Prefetch(names);
}

} // namespace KidsAppPlugin
