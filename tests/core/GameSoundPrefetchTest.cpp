#include "core/GameSoundPrefetch.h"

#include <gtest/gtest.h>

#include "engine/audio/SoundSynth.h"

// Every sound made ahead of a game is one the synthesiser makes (no name mistyped or gone), and a
// game without slow sounds prefetches nothing.
TEST(GameSoundPrefetch, NamesOnlySoundsTheSynthesiserMakes) {
    for (const char* game : {"SurpriseEggs", "PopColoring", "MusicalInstruments", "BusyBoardWorkshop", "TeethBrushing"}) {
        const auto& names = KidsAppPlugin::SlowSoundsOf(game);
        EXPECT_FALSE(names.empty()) << game;
        for (const auto& name : names) EXPECT_TRUE(engine::SoundSynth::Knows(name)) << game << ": " << name;
    }
    EXPECT_TRUE(KidsAppPlugin::SlowSoundsOf("NoSuchGame").empty());
    KidsAppPlugin::PrefetchGameSounds("NoSuchGame");
}
