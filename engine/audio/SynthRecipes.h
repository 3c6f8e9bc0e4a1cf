#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/SynthDsp.h"

// The recipes behind SoundSynth's names; each returns a mono wave at the mixer rate, or an empty one
// for a name it does not know.
namespace engine::synth {

enum class Instrument { Piano, Xylophone, Bell, Marimba, Bass, Guitar, Flute, Trumpet };

bool ParseInstrument(std::string_view name, Instrument& out);
Wave Note(Instrument instrument, int midi);
Wave Drum(std::string_view kind);          // kick, snare, hihat, tom, clap, cymbal
Wave Effect(std::string_view name);        // pops, clicks, boing, ..., right/wrong
Wave PartyEffect(std::string_view name);   // firework_launch/_crackle, fountain_hiss, munch, squelch, sticker_plip,
                                           // plonk, grow, giggle, uh_uh
Wave WorkshopEffect(std::string_view name); // whirr motor_hum engine_loop (loops), scratch zip_click twang, ...
Wave AnimalCall(std::string_view animal);  // dog, cat, cow, duck, sheep, rooster, lion, pig, horse, hen, goat, frog, monkey

// A cartoon animal singing one note: each animal is one row of the voice table (its syllables, vowels,
// tremble and tone), sung at the note's pitch shifted by the animal's octave. Empty for an animal the
// table does not hold.
Wave AnimalVoice(std::string_view animal, int midi);
bool HasAnimalVoice(std::string_view animal);
const std::vector<std::string_view>& AnimalVoices();

Wave Backing(std::string_view style);      // pop, rock, waltz, march: seamless accompaniment loops
Wave Surprise(std::string_view name);      // egg_crack, egg_break, jingle_surprise, jingle_magic, jingle_fanfare
// chick bee_buzz dig pop_up rain watering snip egg_crack_1..3 puff fizz jar_fill grind juicer
// mixer oven_hum flour_pour pour sizzle toaster_pop drip grater door_thump slice clink
Wave ToyBoardEffect(std::string_view name);
Wave Tune(std::string_view tune);          // twinkle, oldmacdonald, rowboat, marylamb
Wave ToyEffect(std::string_view name);     // trace_hum (a seamless loop), car_horn, train_whistle, boat_horn
Wave GestureEffect(std::string_view name); // oof, launch, burst
Wave ArcadeEffect(std::string_view name);  // squash, freeze, boom, slap, cannon_pop
Wave BrushingEffect(std::string_view name); // scrub
Wave DressUpEffect(std::string_view name); // swipe, fanfare, crunch, shutter
Wave PhysicsToyEffect(std::string_view name); // knock thud flap

} // namespace engine::synth
