/*
 * Builds animal sounds from an oscillator and noise, filtered by three moving resonances that
 * stand for vowels. Voiced renders one syllable from a VoiceShape, whose functions give pitch,
 * vowel and loudness over time. AnimalCall combines such syllables into fixed calls, while
 * AnimalVoice sings a chosen note through Sing, using a row of the voice table. The random
 * generator is seeded from the animal's name, so a given request comes out the same each time.
 */
#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/SynthRecipes.h"

// Animal calls as cartoon voices: a buzzing source through moving vowel formants.
namespace engine::synth {
namespace {

// Centres of the three band-pass filters in Hz, lowest first.
struct Vowel {
    double f1, f2, f3;
};
constexpr Vowel kOo{300, 870, 2240}, kOh{450, 800, 2830}, kAh{730, 1090, 2440}, kEe{270, 2290, 3010},
    kEh{530, 1840, 2480}, kAe{660, 1720, 2410}, kMm{250, 1000, 2200};

Vowel Blend(Vowel a, Vowel b, double x) {
    // The clamp lets callers pass a time ratio that runs past 1. The cow's (t - 0.25) / 0.8 gets
    // to 1 at 1.05 s, and the vowel then holds to the end at 1.4 s.
    x = std::clamp(x, 0.0, 1.0);
    return {a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x};
}

// Piecewise-linear curve through (time, value) points.
double Curve(std::initializer_list<std::pair<double, double>> points, double t) {
    // Needs at least one point, with times rising. Before the first point and after the last the
    // end values hold.
    auto it = points.begin();
    if (t <= it->first) return it->second;
    // `prev` trails `it` by one point. For {0, 330}, {0.04, 400}, {0.2, 230} at t = 0.12 the
    // second segment applies: 400 - 170 * 0.08 / 0.16 = 315.
    for (auto prev = it++; it != points.end(); prev = it++)
        if (t <= it->first) return prev->second + (it->second - prev->second) * (t - prev->first) / (it->first - prev->first);
    return (points.end() - 1)->second;
}

// Filled by position throughout, so a new field belongs at the end; reordering would quietly feed
// numbers to the wrong setting.
struct VoiceShape {
    double seconds;
    std::function<double(double)> pitch;   // Hz at time t
    std::function<Vowel(double)> vowel;    // formants at time t
    std::function<double(double)> amp;     // 0..1 at time t
    float breath = 0.05f;                  // noise mixed into the source
    float pulse = 0.0f;                    // 0 = sawtooth, towards 1 = narrow pulse (nasal, reedy)
    double roughness = 0.0;                // random pitch and level wobble (growls)
    double lowpass = 0.0;                  // Hz; 0 leaves the top open
};

// Rounds off the sawtooth's jump, which would otherwise add harsh aliasing. `t` is the phase from
// 0 to 1 and `dt` its step per sample; the result is zero except within one step of the wrap. At
// phase 0 it gives -1, which lifts the saw from -1 to 0, the middle of the jump.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Works sample by sample: oscillator, plus breath noise, through the three filters in parallel,
// then the loudness curve. It draws from the caller's `rng`, so successive calls with one
// generator differ slightly.
Wave Voiced(const VoiceShape& s, Rng& rng) {
    Wave w(Frames(s.seconds), 0.0f);
    Biquad b1, b2, b3;
    double phase = 0, wobble = 0, wobbleTarget = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        // The vowel moves slowly compared with the samples, so recomputing the filters every 32
        // samples saves work.
        if (i % 32 == 0) {
            Vowel v = s.vowel(t);
            b1.Set(Biquad::Type::BandPass, v.f1, 4.0);
            b2.Set(Biquad::Type::BandPass, v.f2, 7.0);
            b3.Set(Biquad::Type::BandPass, v.f3, 9.0);
        }
        if (i % 480 == 0) wobbleTarget = rng.Bipolar() * s.roughness;
        // Moves 0.2% of the way to the target per sample, about 62% over the 480 samples before a
        // new target. The wobble therefore drifts instead of jumping.
        wobble += (wobbleTarget - wobble) * 0.002;
        // Pitch takes half the wobble and level takes all of it: 0.1 means 5% higher and 10%
        // louder.
        double hz = s.pitch(t) * (1 + 0.5 * wobble);
        double dt = hz / kRate;
        phase += dt;
        // One subtraction is enough as long as the pitch stays below the sample rate.
        if (phase >= 1) phase -= 1;
        double saw = 2 * phase - 1 - PolyBlep(phase, dt);
        // A pulse is the difference of two saws a duty-cycle apart.
        double duty = 0.5 - 0.4 * s.pulse;
        double shifted = phase + duty;
        if (shifted >= 1) shifted -= 1;
        double saw2 = 2 * shifted - 1 - PolyBlep(shifted, dt);
        // With a pulse setting, some plain saw remains, fading out as the setting nears 1. At zero
        // the saw is used alone.
        double source = s.pulse > 0 ? 0.5 * (saw - saw2) + (1 - s.pulse) * 0.5 * saw : saw;
        // Added before the filters, so the breath takes on the vowel's colour as well.
        source += s.breath * rng.Bipolar();
        float x = static_cast<float>(source);
        // The upper formants are weighted down, leaving the lowest to dominate.
        float y = b1.Process(x) + 0.6f * b2.Process(x) + 0.25f * b3.Process(x);
        w[i] = static_cast<float>(y * s.amp(t) * (1 + wobble));
    }
    if (s.lowpass > 0) {
        Biquad low(Biquad::Type::LowPass, s.lowpass, 0.7);
        for (float& v : w) v = low.Process(v);
    }
    return w;
}

// Rises over `attack`, holds at 1, and falls over the last `release` seconds; both must be above
// zero. With 0.01, 0.12 and a length of 0.2, the fall starts at 0.08 s and the level at 0.14 s is
// 0.5.
double Swell(double t, double attack, double release, double length) {
    return std::clamp(std::min(t / attack, (length - t) / release), 0.0, 1.0);
}

Wave Woof(Rng& rng) {
    const double len = 0.2;
    // The mouth opens in 30 ms and closes over the remaining 170 ms, while the pitch peaks at 40
    // ms and drops.
    return Voiced({len, [](double t) { return Curve({{0, 330}, {0.04, 400}, {0.2, 230}}, t); },
                   [](double t) { return t < 0.03 ? Blend(kOo, kAh, t / 0.03) : Blend(kAh, kOo, (t - 0.03) / 0.17); },
                   [=](double t) { return Swell(t, 0.01, 0.12, len); }, 0.25f, 0.0f, 0.3, 3500},
                  rng);
}

Wave Quack(Rng& rng) {
    const double len = 0.2;
    Vowel nasal{900, 1500, 2900};
    return Voiced({len, [](double t) { return Curve({{0, 280}, {0.2, 230}}, t); },
                   [=](double t) { return Blend(nasal, kAe, t / len); },
                   [=](double t) { return Swell(t, 0.008, 0.06, len); }, 0.12f, 0.8f, 0.05},
                  rng);
}


// One syllable of a sung animal voice: when it starts and how long it lasts, its pitch as ratios of the
// note (start, middle, end), and its vowel moving from one to the next through a middle one.
struct Syllable {
    // Both in seconds, with `at` counted from the start of the whole call.
    double at, len;
    double pitchFrom, pitchMid, pitchTo;
    Vowel from, mid, to;
    float level = 1.0f;
};

// A row of the voice table. Adding an animal is adding a row.
struct VoiceRecipe {
    std::string_view animal;
    // In the frog's row -1 lowers the note by 12 semitones, so a request for 60 is sung at 48.
    int octave;            // the note is sung this many octaves up or down
    // Read by AnimalCall for an animal that has a row here but no branch of its own, which is the
    // monkey. The octave shift is not applied there.
    int naturalMidi;       // the note the plain animal call sings
    std::vector<Syllable> syllables;
    double trembleHz = 0;  // pitch and level wobble (a bleat); 0 for none
    double trembleDepth = 0;
    float breath = 0.05f;
    float pulse = 0.0f;
    double roughness = 0.0;
    double lowpass = 0.0;
};

// Built once and not changed afterwards, so the pointers from FindVoice stay good for the life of
// the program.
const std::vector<VoiceRecipe>& VoiceTable() {
    static const std::vector<VoiceRecipe> table = {
        // "mi-aow": nasal onset, bright middle, round end.
        {"cat", 0, 72, {{0, 0.55, 1.0, 1.3, 0.9, kMm, kEe, kOo}}, 0, 0, 0.04f, 0.2f, 0.02},
        // "woof woof": two gruff, falling barks.
        {"dog", 0, 64,
         {{0, 0.2, 1.0, 1.2, 0.7, kOo, kAh, kOo}, {0.26, 0.18, 1.0, 1.15, 0.7, kOo, kAh, kOo, 0.85f}}, 0, 0, 0.25f, 0.0f, 0.3, 3500},
        // "rib-bit": a low croak and a rising second part.
        {"frog", -1, 50,
         {{0, 0.12, 1.0, 1.0, 1.0, kEe, kEh, kOo}, {0.15, 0.18, 1.0, 1.2, 1.45, kEe, kEh, kAh}}, 0, 0, 0.15f, 0.6f, 0.1, 2500},
        // "meh-eh-eh": a bleat with a strong, slow tremble.
        {"goat", 0, 66, {{0, 0.6, 1.0, 1.02, 0.97, kEh, kEh, kAe}}, 9, 0.1, 0.1f, 0.5f, 0.1},
        // "ooh ooh aah": two quick hoots and a higher shout.
        {"monkey", 0, 74,
         {{0, 0.13, 0.9, 1.05, 1.0, kOo, kOo, kOo}, {0.17, 0.13, 0.95, 1.1, 1.05, kOo, kOo, kOo},
          {0.36, 0.3, 1.1, 1.35, 1.0, kOh, kAh, kAh}},
         0, 0, 0.08f, 0.3f, 0.1},
        // "baa": a vibrato bleat.
        {"sheep", 0, 64, {{0, 0.6, 0.95, 1.0, 0.93, kAe, kAe, kAh}}, 7, 0.05, 0.06f, 0.3f, 0.0},
    };
    return table;
}

const VoiceRecipe* FindVoice(std::string_view animal) {
    for (const VoiceRecipe& v : VoiceTable())
        if (v.animal == animal) return &v;
    return nullptr;
}

// Renders the syllables one by one and mixes them into one wave at their start times. `hz` is the
// note that the pitch ratios multiply.
Wave Sing(const VoiceRecipe& v, double hz, Rng& rng) {
    Wave w;
    for (const Syllable& s : v.syllables) {
        const double len = s.len, half = len / 2;
        const double trem = v.trembleHz, depth = v.trembleDepth;
        VoiceShape shape{len,
                         [=](double t) {
                             // Two straight glides that meet at the middle of the syllable. The
                             // cat's 1.0, 1.3, 0.9 on 440 Hz go from 440 up to 572 and down to
                             // 396.
                             double r = t < half ? s.pitchFrom + (s.pitchMid - s.pitchFrom) * t / half
                                                 : s.pitchMid + (s.pitchTo - s.pitchMid) * (t - half) / half;
                             // With a tremble rate of 0 the sine is 0 and the pitch is left as it
                             // is.
                             return hz * r * (1 + depth * std::sin(kTwoPi * trem * t));
                         },
                         [=](double t) { return t < half ? Blend(s.from, s.mid, t / half) : Blend(s.mid, s.to, (t - half) / half); },
                         [=](double t) {
                             // Swings the level between 0.2 and 1.0, in step with the pitch
                             // tremble.
                             double wob = trem > 0 ? 0.6 + 0.4 * std::sin(kTwoPi * trem * t) : 1.0;
                             // Short syllables get shorter ramps so that the two still fit. At
                             // 0.12 s they are 0.03 and 0.048 s; at 0.55 s the caps of 0.03 and
                             // 0.2 apply.
                             return Swell(t, std::min(0.03, len / 4), std::min(0.2, len / 2.5), len) * wob;
                         },
                         v.breath, v.pulse, v.roughness, v.lowpass};
        MixInto(w, Voiced(shape, rng), Frames(s.at), s.level);
    }
    FadeEdges(w, 0.002, 0.03);
    // Levelled after the mix, so the syllables keep their loudness relative to one another.
    Normalize(w, 0.7f);
    return w;
}

} // namespace

bool HasAnimalVoice(std::string_view animal) { return FindVoice(animal) != nullptr; }

// The names are views into the table's string literals, so they stay valid after this returns.
const std::vector<std::string_view>& AnimalVoices() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const VoiceRecipe& r : VoiceTable()) v.push_back(r.animal);
        return v;
    }();
    return names;
}

Wave AnimalVoice(std::string_view animal, int midi) {
    const VoiceRecipe* v = FindVoice(animal);
    // An empty wave tells the caller that there is no such voice.
    if (!v) return {};
    // The same wobble at every note, so a voice keeps its character up and down the keyboard.
    Rng rng(HashName(animal));
    return Sing(*v, MidiToHz(midi + 12 * v->octave), rng);
}

Wave AnimalCall(std::string_view animal) {
    // Syllables below draw from this one generator in turn, so changing the order of the Voiced
    // calls changes how they sound.
    Rng rng(HashName(animal));
    Wave w;
    if (animal == "dog") {
        MixInto(w, Woof(rng), 0);
        // The first bark lasts 0.2 s, which leaves a tenth of a second of quiet before this
        // slightly softer one.
        MixInto(w, Woof(rng), Frames(0.3), 0.9f);
    } else if (animal == "cat") {
        const double len = 0.9;
        // The three vowel glides meet at 0.12 and 0.45 s with the same vowel on both sides, so
        // there is no click at the joins. The last one ends exactly at `len`.
        w = Voiced({len, [](double t) { return Curve({{0, 520}, {0.35, 760}, {0.9, 470}}, t); },
                    [](double t) {
                        return t < 0.12 ? Blend(kMm, kEe, t / 0.12) : t < 0.45 ? Blend(kEe, kAh, (t - 0.12) / 0.33)
                                                                             : Blend(kAh, kOo, (t - 0.45) / 0.45);
                    },
                    [=](double t) { return Swell(t, 0.12, 0.25, len); }, 0.04f, 0.2f, 0.02},
                   rng);
    } else if (animal == "cow") {
        const double len = 1.4;
        w = Voiced({len, [](double t) { return Curve({{0, 115}, {0.4, 140}, {1.4, 105}}, t); },
                    [](double t) { return t < 0.25 ? Blend(kMm, kOo, t / 0.25) : Blend(kOo, kOh, (t - 0.25) / 0.8); },
                    [=](double t) { return Swell(t, 0.18, 0.45, len); }, 0.06f, 0.0f, 0.04, 2500},
                   rng);
    } else if (animal == "duck") {
        MixInto(w, Quack(rng), 0);
        MixInto(w, Quack(rng), Frames(0.26), 0.85f);
    } else if (animal == "sheep") {
        const double len = 0.9;
        // The 7 Hz sine moves the pitch by 5% and the level between 0.5 and 1.0 together, which
        // makes the bleat.
        w = Voiced({len, [](double t) { return 320 * (1 + 0.05 * std::sin(kTwoPi * 7 * t)) * Curve({{0, 0.95}, {0.2, 1.0}, {0.9, 0.92}}, t); },
                    [](double t) { return Blend(kAe, kAh, t / 0.6); },
                    [=](double t) { return Swell(t, 0.03, 0.3, len) * (0.75 + 0.25 * std::sin(kTwoPi * 7 * t)); },
                    0.06f, 0.3f, 0.0},
                   rng);
    } else if (animal == "rooster") {
        // "cock-a-doodle-doo": four quick syllables and a long, falling last one.
        struct Syllable {
            // Hides the outer Syllable within this branch. Here `from` and `to` are pitches in Hz,
            // not vowels.
            double at, len, from, to;
            Vowel vowel;
        };
        const Syllable parts[] = {{0.0, 0.12, 480, 520, kOh},  {0.15, 0.1, 560, 600, kAh}, {0.28, 0.14, 620, 660, kOo},
                                  {0.45, 0.13, 660, 700, kOo}, {0.62, 0.6, 720, 600, kOo}};
        for (const Syllable& p : parts) {
            // A straight glide with a 15 Hz vibrato on top, nine times a second. The release is
            // capped at half the syllable, so the 0.1 s one fades over 0.05 s.
            Wave s = Voiced({p.len, [=](double t) { return p.from + (p.to - p.from) * t / p.len + 15 * std::sin(kTwoPi * 9 * t); },
                             [=](double t) { return Blend(kEh, p.vowel, t / 0.04); },
                             [=](double t) { return Swell(t, 0.015, std::min(0.08, p.len / 2), p.len); }, 0.15f, 0.4f, 0.08},
                            rng);
            MixInto(w, s, Frames(p.at));
        }
    } else if (animal == "lion") {
        const double len = 1.5;
        // The growl comes from the strongest breath and roughness among these calls, with the
        // lowest low-pass to keep it dark.
        w = Voiced({len, [](double t) { return Curve({{0, 85}, {0.45, 150}, {1.5, 70}}, t); },
                    [](double t) { return t < 0.5 ? Blend(kAh, kOh, t / 0.5) : Blend(kOh, kOo, (t - 0.5) / 1.0); },
                    [=](double t) { return Swell(t, 0.3, 0.6, len); }, 0.5f, 0.1f, 0.6, 1800},
                   rng);
    } else if (animal == "pig") {
        // "oink oink": two short, nasal, grunting syllables.
        for (int i = 0; i < 2; ++i) {
            const double len = 0.22;
            Wave s = Voiced({len, [](double t) { return Curve({{0, 210}, {0.08, 260}, {0.22, 170}}, t); },
                             [](double t) { return t < 0.1 ? Blend(kOo, kEe, t / 0.1) : Blend(kEe, kMm, (t - 0.1) / 0.12); },
                             [=](double t) { return Swell(t, 0.015, 0.07, len); }, 0.2f, 0.7f, 0.45, 3000},
                            rng);
            // The second grunt starts 0.3 s in, after the first has ended at 0.22 s, and is a
            // little softer.
            MixInto(w, s, Frames(0.3 * i), i ? 0.85f : 1.0f);
        }
    } else if (animal == "horse") {
        // A whinny: a high, fast-trembling call falling away.
        const double len = 1.2;
        // The 8% tremble at 16 Hz rides on the falling curve, so near the 1100 Hz peak the pitch
        // can reach almost 1190 Hz.
        w = Voiced({len, [](double t) { return Curve({{0, 700}, {0.15, 1100}, {1.2, 420}}, t) * (1 + 0.08 * std::sin(kTwoPi * 16 * t)); },
                    [](double t) { return Blend(kEe, kAh, t / 1.2); },
                    [=](double t) { return Swell(t, 0.05, 0.5, len) * (0.7 + 0.3 * std::sin(kTwoPi * 16 * t)); }, 0.12f,
                    0.3f, 0.05},
                   rng);
    } else if (animal == "hen") {
        // "buk buk bukaak": clucks and a longer last one.
        const double at[] = {0.0, 0.18, 0.36};
        const double lens[] = {0.09, 0.09, 0.3};
        for (int i = 0; i < 3; ++i) {
            double len = lens[i];
            // Each cluck climbs 200 Hz over its own length: the first two from 520 to 720, the
            // long last one from 620 to 820.
            Wave s = Voiced({len, [=](double t) { return (i == 2 ? 620 : 520) + 200 * t / len; },
                             [=](double t) { return Blend(kOh, kAe, t / len); },
                             [=](double t) { return Swell(t, 0.008, std::min(0.05, len / 2), len); }, 0.1f, 0.5f, 0.1},
                            rng);
            MixInto(w, s, Frames(at[i]));
        }
    } else if (animal == "goat") {
        // "meh-eh-eh": a bleat with a strong, slow tremble.
        const double len = 0.8;
        // A deeper tremble than the sheep's: the pitch swings from 342 to 418 Hz and the level
        // nearly closes, down to a tenth, nine times a second.
        w = Voiced({len, [](double t) { return 380 * (1 + 0.1 * std::sin(kTwoPi * 9 * t)); },
                    [](double t) { return Blend(kEh, kAe, t / 0.8); },
                    [=](double t) { return Swell(t, 0.03, 0.25, len) * (0.55 + 0.45 * std::sin(kTwoPi * 9 * t)); }, 0.1f,
                    0.5f, 0.1},
                   rng);
    } else if (animal == "frog") {
        // "ribbit": a low croak and a rising second part.
        Wave a = Voiced({0.12, [](double) { return 140.0; }, [](double t) { return Blend(kEe, kOo, t / 0.12); },
                         [](double t) { return Swell(t, 0.01, 0.04, 0.12); }, 0.3f, 0.8f, 0.3, 2500},
                        rng);
        // Rises from 150 to about 172 Hz. It is mixed in at 0.15 s, 30 ms after the first part has
        // ended.
        Wave b = Voiced({0.18, [](double t) { return 150 + 120 * t; }, [](double t) { return Blend(kEe, kAh, t / 0.18); },
                         [](double t) { return Swell(t, 0.01, 0.06, 0.18); }, 0.3f, 0.8f, 0.3, 2500},
                        rng);
        MixInto(w, a, 0);
        MixInto(w, b, Frames(0.15));
    } else if (const VoiceRecipe* v = FindVoice(animal)) {
        Rng voiceRng(HashName(animal));
        // Returns directly because Sing has already faded and levelled the wave.
        return Sing(*v, MidiToHz(v->naturalMidi), voiceRng);
    } else {
        return {};
    }
    // The branches that built `w` here share this finish, which brings calls of different make-up
    // to the same target level.
    FadeEdges(w, 0.002, 0.03);
    Normalize(w, 0.7f);
    return w;
}

} // namespace engine::synth
