/*
 * Measures the sounds that SoundSynth makes by name, since there are no reference recordings to
 * compare with. Get returns a shared, cached clip; the tests look at its length, level, pitch,
 * spectrum and loop seam, and at how names are parsed and unknown ones handled. The cache is
 * shared by the tests in this program, so those that depend on what it holds call Clear first or
 * at the point where they need a new clip.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include "AudioTestUtil.h"
#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthRecipes.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(SoundSynth, EveryNamedSoundIsAudibleBoundedAndOfSaneLength) {
    for (const std::string& name : SoundSynth::Names()) {
        auto clip = SoundSynth::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_TRUE(SoundSynth::Knows(name)) << name;
        // rfind with position 0 can match at the start alone, which makes it a prefix test.
        bool music = name.rfind("music_", 0) == 0;
        bool backing = name.rfind("backing_", 0) == 0;
        // Looping effects are exempt from the quiet-ends check, because they have to join end to
        // start at full level. A new loop needs adding both here and in LoopsHaveNoSeam.
        bool toyLoop = name == "water_spray" || name == "water_fill" || name == "whirr" || name == "motor_hum" ||
                       name == "engine_loop" || name == "rain" || name == "watering" || name == "sizzle" ||
                       name == "trace_hum";
        if (music) {
            EXPECT_GE(clip->Length(), 15.0) << name;
            EXPECT_LE(clip->Length(), 30.0) << name;
        } else if (backing) {
            EXPECT_GE(clip->Length(), 5.0) << name;
            EXPECT_LE(clip->Length(), 15.0) << name;
        } else {
            EXPECT_GE(clip->Length(), 0.03) << name;
            EXPECT_LE(clip->Length(), 3.0) << name;
        }
        float peak = audiotest::Peak(clip->samples);
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LE(peak, 0.75f) << name; // under the mixer's knee: one sound alone is never bent
        EXPECT_GT(audiotest::Rms(clip->samples), 0.005) << name;
        for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s)) << name;
        // Starts and ends quietly, so a one-shot never clicks in or out (loops are checked below).
        if (!music && !backing && !toyLoop) {
            EXPECT_LT(std::fabs(clip->samples.front()), 0.02f) << name;
            EXPECT_LT(std::fabs(clip->samples.back()), 0.02f) << name;
        }
    }
}

TEST(SoundSynth, SoundsAreDeterministicAndCached) {
    auto a = SoundSynth::Get("splash");
    EXPECT_EQ(a, SoundSynth::Get("splash"));
    SoundSynth::Clear();
    auto b = SoundSynth::Get("splash");
    // The variable a keeps the old clip alive, so the new one cannot get the same address;
    // different pointers with equal samples prove it was made again.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(SoundSynth::Get("animal_dog")->samples, SoundSynth::Get("animal_cat")->samples);
}

TEST(SoundSynth, UnknownNamesGiveASoftBlipAndLogOnce) {
    LogCapture log;
    auto clip = SoundSynth::Get("no_such_sound");
    SoundSynth::Get("no_such_sound");
    // A known instrument with a bad note counts as an unknown name too: Z is no note letter, and
    // 200 lies above MIDI's top note, 127.
    SoundSynth::Get("piano_Z9");
    SoundSynth::Get("piano_200");
    EXPECT_EQ(log.Count("no_such_sound"), 1);
    EXPECT_EQ(log.Count("piano_Z9"), 1);
    EXPECT_EQ(log.Count("piano_200"), 1);
    EXPECT_FALSE(clip->Empty());
    EXPECT_LT(clip->Length(), 0.2);
    EXPECT_LE(audiotest::Peak(clip->samples), 0.31f);
    EXPECT_FALSE(SoundSynth::Knows("no_such_sound"));
    EXPECT_TRUE(SoundSynth::Knows("marimba_C#4"));
}

TEST(SoundSynth, NoteNamesParse) {
    struct Case {
        const char* text;
        int midi;
    };
    // C4 is 60, and a flat may cross the octave line: Cb4 is 59, the same as B3. Plain numbers are
    // taken as MIDI notes, and anything unreadable gives -1.
    for (Case c : {Case{"C4", 60}, Case{"A4", 69}, Case{"C#4", 61}, Case{"Cs4", 61}, Case{"Db4", 61}, Case{"B3", 59},
                   Case{"c3", 48}, Case{"C6", 84}, Case{"72", 72}, Case{"Cb4", 59}, Case{"", -1}, Case{"H4", -1},
                   Case{"C", -1}, Case{"C44", -1}, Case{"300", -1}, Case{"6x", -1}})
        EXPECT_EQ(synth::ParseNote(c.text), c.midi) << c.text;
}

TEST(SoundSynth, NotesSoundAtTheirPitchAcrossTheRange) {
    for (const char* instrument : {"piano", "xylophone", "marimba", "bass", "guitar", "flute", "trumpet"}) {
        // Steps of 5 visit 48, 53 and so on up to 83. The bass is tested on 48, 53 and 58 only.
        for (int midi = 48; midi <= 84; midi += 5) {
            if (std::string(instrument) == "bass" && midi > 60) break;
            auto clip = SoundSynth::Get(std::string(instrument) + "_" + std::to_string(midi));
            double expected = synth::MidiToHz(midi);
            // Measures 0.1 s beginning 0.05 s into the note, past the attack.
            double found = audiotest::Fundamental(clip->samples, kMixRate, 2400, 4800);
            // Within a fifth of a semitone.
            EXPECT_NEAR(12 * std::log2(found / expected), 0.0, 0.2) << instrument << " " << midi << " " << found;
        }
    }
    // Named and numbered notes are the same sound.
    EXPECT_EQ(SoundSynth::Get("xylophone_A4")->samples, SoundSynth::Get("xylophone_69")->samples);
}

TEST(SoundSynth, BellNotesHaveTheirFundamentalAsTheStrongestPartial) {
    for (int midi : {48, 60, 72, 84}) {
        auto clip = SoundSynth::Get("bell_" + std::to_string(midi));
        double f0 = synth::MidiToHz(midi);
        // Power at one frequency: the clip is correlated with a cosine and a sine, and the squares
        // are summed so that phase does not matter. It reads the first 0.2 s and needs at least
        // 9600 samples.
        auto power = [&](double hz) {
            double re = 0, im = 0;
            for (int i = 0; i < 9600; ++i) {
                re += clip->samples[i] * std::cos(synth::kTwoPi * hz * i / kMixRate);
                im += clip->samples[i] * std::sin(synth::kTwoPi * hz * i / kMixRate);
            }
            return re * re + im * im;
        };
        double at = power(f0);
        // The pitch must carry over twice the power found at each of these multiples, or the ear
        // could settle on another note.
        for (double r : {0.5, 0.75, 1.5, 2.0, 2.76, 3.0}) EXPECT_GT(at, 2 * power(f0 * r)) << midi << " x" << r;
    }
}

TEST(SoundSynth, AnimalCallsSitInTheirAnimalsRegister) {
    struct Case {
        const char* name;
        double lowHz, highHz;
    };
    for (Case c : {Case{"animal_cow", 90, 200}, Case{"animal_cat", 450, 900}, Case{"animal_sheep", 280, 380},
                   Case{"animal_rooster", 500, 800}, Case{"animal_dog", 200, 420}, Case{"animal_pig", 150, 280},
                   Case{"animal_goat", 320, 440}, Case{"animal_horse", 650, 1150}, Case{"animal_frog", 110, 220},
                   Case{"animal_monkey", 500, 900}}) {
        auto clip = SoundSynth::Get(c.name);
        // Starts a third of the way in, where the call has settled, and reads 0.1 s.
        double hz = audiotest::Fundamental(clip->samples, kMixRate, clip->samples.size() / 3, 4800);
        EXPECT_GT(hz, c.lowHz) << c.name;
        EXPECT_LT(hz, c.highHz) << c.name;
    }
}

TEST(SoundSynth, AnimalVoicesSingTheNoteTheyAreGiven) {
    for (std::string_view animal : synth::AnimalVoices()) {
        std::string a(animal);
        SCOPED_TRACE(a);
        EXPECT_TRUE(SoundSynth::Knows("voice_" + a + "_C4"));
        // One voice shape at every pitch: an octave up measures an octave up, and a step up a step up.
        auto at = [&](const char* note) {
            auto clip = SoundSynth::Get("voice_" + a + "_" + note);
            EXPECT_GT(audiotest::Peak(clip->samples), 0.2f);
            EXPECT_LE(audiotest::Peak(clip->samples), 0.75f);
            EXPECT_LT(std::fabs(clip->samples.front()), 0.02f);
            EXPECT_LT(std::fabs(clip->samples.back()), 0.02f);
            return audiotest::Fundamental(clip->samples, kMixRate, 1200, 4800);
        };
        // Formants can fool the pitch reading by an octave, so intervals are read within the octave.
        auto interval = [](double hi, double lo) {
            // Folds the interval into -0.5 to 11.5 semitones. Adding 120 keeps fmod's input
            // positive, and the 0.5 shift keeps a slightly flat octave near 0: 11.8 becomes -0.2,
            // not 11.8. A fifth misread an octave low, -5, still comes out as 7.
            double st = std::fmod(12 * std::log2(hi / lo) + 120.5, 12.0) - 0.5;
            return st;
        };
        double c4 = at("C4"), g4 = at("G4"), c5 = at("C5");
        EXPECT_NEAR(interval(c5, c4), 0.0, 0.6);
        EXPECT_NEAR(interval(g4, c4), 7.0, 0.6);
        // The sung voice must be a sound of its own, not the plain animal call under another name.
        EXPECT_NE(SoundSynth::Get("voice_" + a + "_C4")->samples, SoundSynth::Get("animal_" + a)->samples);
    }
    // A voice name needs a known animal and a valid note; leaving the note out is refused as well.
    EXPECT_FALSE(SoundSynth::Knows("voice_unicorn_C4"));
    EXPECT_FALSE(SoundSynth::Knows("voice_cat_Z9"));
    EXPECT_FALSE(SoundSynth::Knows("voice_cat"));
}

TEST(SoundSynth, LoopsHaveNoSeam) {
    for (const char* name : {"music_twinkle", "music_oldmacdonald", "music_rowboat", "music_marylamb", "water_spray", "water_fill",
                             "whirr", "motor_hum", "engine_loop", "backing_pop", "backing_rock", "backing_waltz",
                             "backing_march", "rain", "watering", "sizzle", "trace_hum"}) {
        auto clip = SoundSynth::Get(name);
        const auto& s = clip->samples;
        // The step from the last sample to the first is no larger than steps inside the loop.
        float seam = std::fabs(s.front() - s.back());
        // The 1e-4 leaves room for rounding in loops whose own steps are tiny.
        EXPECT_LT(seam, audiotest::MaxStep(s) * 0.5f + 1e-4f) << name;
        // And the loop is busy right up to its end: no silent gap at the seam.
        size_t tail = kMixRate / 4;
        EXPECT_GT(audiotest::Rms(s, s.size() - tail, s.size()), 0.01) << name;
        EXPECT_GT(audiotest::Rms(s, 0, tail), 0.01) << name;
    }
}

TEST(SoundSynth, SynthesisedClipsSurviveAWavRoundTrip) {
    auto clip = SoundSynth::Get("pop_bubble");
    // Float32 stores the samples as they are, so the comparison can be exact; an integer format
    // would round them.
    auto back = DecodeWav(EncodeWav(*clip, WavFormat::Float32), "copy");
    EXPECT_EQ(back->samples, clip->samples);
}

TEST(SoundSynth, ReleasingUnusedSoundsKeepsHeldAndRecentOnesAndRemakesTheSame) {
    // Sounds left over from other tests would otherwise add to the released total.
    SoundSynth::Clear();
    // Holding this pointer is what marks the sound as in use. The next two lines drop their clips
    // at once and keep just a copy of the samples or their size.
    auto held = SoundSynth::Get("pop_balloon");
    auto oldSamples = SoundSynth::Get("boing")->samples;
    // Fetched after the boing, which makes the chime the more recent of the two unused sounds.
    size_t chime = SoundSynth::Get("chime")->samples.size() * sizeof(float);
    // Room for the most recent unused sound (the chime) only: the boing goes.
    size_t released = SoundSynth::ReleaseUnused(chime);
    EXPECT_EQ(released, oldSamples.size() * sizeof(float));
    EXPECT_EQ(SoundSynth::Get("pop_balloon"), held);
    // Made again on request, it is the same sound.
    EXPECT_EQ(SoundSynth::Get("boing")->samples, oldSamples);
    // With no room for unused sounds, a held clip must still stay cached, so Get returns the same
    // pointer.
    SoundSynth::ReleaseUnused(0);
    EXPECT_EQ(SoundSynth::Get("pop_balloon"), held);
    SoundSynth::Clear();
}
