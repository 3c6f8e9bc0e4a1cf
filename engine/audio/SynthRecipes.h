#pragma once
#include <string_view>

#include "engine/audio/SynthDsp.h"

// The recipes behind SoundSynth's names; each returns a mono wave at the mixer rate, or an empty one
// for a name it does not know.
namespace engine::synth {

enum class Instrument { Piano, Xylophone, Bell, Marimba, Bass };

bool ParseInstrument(std::string_view name, Instrument& out);
Wave Note(Instrument instrument, int midi);
Wave Drum(std::string_view kind);          // kick, snare, hihat, tom, clap, cymbal
Wave Effect(std::string_view name);        // pops, clicks, boing, ..., right/wrong
Wave PartyEffect(std::string_view name);   // firework_launch/_crackle, fountain_hiss, munch, squelch, sticker_plip
Wave AnimalCall(std::string_view animal);  // dog, cat, cow, duck, sheep, rooster, lion, pig, horse, hen, goat, frog
Wave Tune(std::string_view tune);
Wave ToyEffect(std::string_view name);     // trace_hum (a seamless loop), car_horn, train_whistle, boat_horn          // twinkle, oldmacdonald, rowboat, marylamb

} // namespace engine::synth
