#include <algorithm>
#include <cmath>

#include "engine/audio/SynthRecipes.h"

// Sounds of the gesture games: a cartoon "oof" at a hard bump, a launch as a swipe flings a character,
// a confetti burst as a target pops.
namespace engine::synth {

namespace {

// A short, low, falling hum with a breathy start: "oof".
Wave Oof(Rng& rng) {
    Wave w;
    const double len = 0.28;
    auto shape = [len](double t) { return std::min(1.0, t / 0.015) * std::min(1.0, (len - t) / 0.08); };
    AddGlide(w, 0, len, [](double t) { return 240 - 120 * t; }, [&](double t) { return 0.55 * shape(t); });
    AddGlide(w, 0, len, [](double t) { return 2 * (240 - 120 * t); }, [&](double t) { return 0.2 * shape(t); });
    AddGlide(w, 0, len, [](double t) { return 3 * (240 - 120 * t); }, [&](double t) { return 0.08 * shape(t); });
    AddNoise(w, rng, 0, 0.06, Biquad::Type::BandPass, [](double) { return 900.0; }, 1.0, [](double t) { return 0.35 * Decay(t, 0.003, 0.02); });
    Normalize(w, 0.7f);
    return w;
}

// A springy twang rising into a whoosh: something flung off a finger.
Wave Launch(Rng& rng) {
    Wave w;
    AddGlide(w, 0, 0.35, [](double t) { return 300 + 1400 * t; }, [](double t) { return 0.4 * Decay(t, 0.004, 0.12); });
    AddNoise(w, rng, 0, 0.45, Biquad::Type::BandPass, [](double t) { return 600 + 3000 * t; }, 1.4,
             [](double t) { return 0.7 * std::min(1.0, t / 0.05) * std::exp(-t / 0.15); });
    Normalize(w, 0.7f);
    return w;
}

// A bright pop followed by a patter of paper pieces.
Wave Burst(Rng& rng) {
    Wave w;
    AddNoise(w, rng, 0, 0.12, Biquad::Type::LowPass, [](double t) { return 4000 * std::exp(-t / 0.03) + 400; }, 0.8,
             [](double t) { return Decay(t, 0.0008, 0.025); });
    AddGlide(w, 0, 0.1, [](double t) { return 520 - 300 * t; }, [](double t) { return 0.5 * Decay(t, 0.001, 0.03); });
    for (int i = 0; i < 18; ++i) {
        int at = Frames(0.05 + 0.35 * rng.Uniform());
        float gain = rng.Range(0.08f, 0.22f);
        AddNoise(w, rng, at, 0.01, Biquad::Type::HighPass, [](double) { return 3000.0; }, 0.7,
                 [gain](double t) { return gain * Decay(t, 0.0005, 0.003); });
    }
    Normalize(w, 0.75f);
    return w;
}

} // namespace

Wave GestureEffect(std::string_view name) {
    Rng rng(HashName(name));
    Wave w;
    if (name == "oof") w = Oof(rng);
    else if (name == "launch") w = Launch(rng);
    else if (name == "burst") w = Burst(rng);
    else return {};
    FadeEdges(w, 0.0005, 0.02);
    return w;
}

} // namespace engine::synth
