#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Procedural sounds by name, made on first use and cached; the same name always gives the same sound.
//   effects  pop_balloon pop_bubble pop_popit click tap boing squeak whoosh splash chime sparkle right wrong blip
//            pump gulp box_creak dart_thunk plop tada
//            firework_launch firework_crackle fountain_hiss munch squelch sticker_plip
//            glug (a drop into a flask) piece_snap (a puzzle piece clicking home) fill_fanfare (a flask full)
//            trace_hum (a seamless loop) car_horn train_whistle boat_horn
//            swipe fanfare crunch shutter
//   toys     tick ratchet ding creak switch_click alarm_ring card_flip dial_whirr pump_squeak,
//            and the seamless loops water_spray water_fill (tick, ratchet and dial_whirr loop as well)
//   workshop whirr motor_hum engine_loop (seamless loops, for pitch by speed), scratch zip_click twang
//            chain_rattle clack gong bounce swish sand_trickle
//   boards   chick bee_buzz dig pop_up puff fizz jar_fill egg_crack_1..3 grind juicer mixer oven_hum
//            flour_pour pour toaster_pop drip door_thump slice clink, and the loops rain watering snip sizzle grater
//   drums    drum_kick drum_snare drum_hihat drum_tom drum_clap drum_cymbal
//   animals  animal_dog animal_cat animal_cow animal_duck animal_sheep animal_rooster animal_lion
//            animal_pig animal_horse animal_hen animal_goat animal_frog animal_monkey
//   voices   voice_cat_C4, voice_dog_G4, ... (an animal singing a note: cat dog frog goat monkey sheep)
//   notes    piano_C4, xylophone_F#5, bell_Bb3, marimba_60, bass_C2, guitar_E3, flute_A5, trumpet_C5
//            (note name or MIDI number, C1..C8)
//   music    music_twinkle music_oldmacdonald music_rowboat music_marylamb (seamless loops)
//            backing_pop backing_rock backing_waltz backing_march (accompaniment loops, no tune)
//   toys     egg_crack egg_break jingle_surprise jingle_magic jingle_fanfare
//   physics  knock thud flap
// An unknown name gives a short soft blip and one log line.
class SoundSynth {
public:
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    // Starts making these sounds on a worker thread, so a screen that asks for them soon finds them
    // made (Get waits for one still being made rather than making it twice).
    static void Prefetch(const std::vector<std::string>& names);
    static bool Knows(std::string_view name);
    // Every name above except the notes and voices.
    static std::vector<std::string> Names();
    static const std::vector<std::string>& Instruments();
    // Drops the cache (tests; memory pressure).
    static void Clear();
    // Drops the sounds nobody but the cache holds, except the most recently asked-for ones up to
    // `keepBytes` of samples; answers the bytes dropped.
    static size_t ReleaseUnused(size_t keepBytes);
    // Bytes of samples the cache holds.
    static size_t Bytes();
};

} // namespace engine
